// The main window's profile picture: a new one from the camera or from a file, sent to the service
// by a job, then stored and shown.
#include <optional>

#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "shell/CameraSource.h"
#include "shell/ProfilePicture.h"
#include "shell/Ufrmcamerapreview.h"
#include "shell/Ufrmmain.h"
#include "ui/JobRunner.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

void TfrmMain::btnTakePhotoClick() {
    if (offlineSession) {
        user_->Close();
        ShowMessage(lang::Translate(":verify_connection_msg:"));
        return;
    }
    if (profilePictureBusy_) return;
    std::unique_ptr<CameraFrameSource> source = MakeCameraFrameSource();
    if (!source || !source->Available()) {
        user_->Close();
        ShowMessage(lang::Translate(":no_camera:"));
        return;
    }
    std::optional<QImage> picture;
    {
        TfrmCameraPreview preview(this, std::move(source));
        preview.setFixedSize(TfrmCameraPreview::PreviewSize(preview.camera().CaptureSize()));
        preview.SetCameraActive(true);
        preview.exec();
        if (preview.PhotoTaken()) picture = PrepareProfilePicture(preview.ResultPicture());
    }
    if (picture) SendProfilePicture(*picture, true);
}

void TfrmMain::cirUserProfilePhotoClick() {
    if (offlineSession) {
        user_->Close();
        mvUsuarioHidden();
        ShowMessage(lang::Translate(":verify_connection_msg:"));
        return;
    }
    if (profilePictureBusy_) return;
    const QString file = OpenPictureDialog(this);
    if (file.isEmpty()) return;
    const std::optional<QImage> picture = PrepareProfilePicture(LoadPictureFile(file));
    if (!picture) {
        ShowMessage(lang::Translate(":invalid_picture:"));
        return;
    }
    SendProfilePicture(*picture, false);
}

void TfrmMain::SendProfilePicture(const QImage& picture, bool fromCamera) {
    Tdata* dm = Data();
    if (dm == nullptr) return;
    profilePictureBusy_ = true;
    ShowLoading(lang::Translate(":loading:"));
    jobs_.Run([dm, picture] { return dm->Accounts().ChangeProfileData(picture); },
              [this, dm, picture, fromCamera](std::optional<int32_t> code) {
                  profilePictureBusy_ = false;
                  HideLoading();
                  // Stored only in the module it was sent through (not in one opened since).
                  if (code == 0 && Data() == dm && dm->Accounts().UpdateOwnImageInDb(picture) == 0) {
                      user_->ShowPicture(picture, fromCamera);
                      return;
                  }
                  if (!fromCamera) ShowMessage(lang::Translate(":verify_connection_msg:"));
              });
}
