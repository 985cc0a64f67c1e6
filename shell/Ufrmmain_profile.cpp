// The main window's profile picture: a new one from the camera or from a file, sent to the service
// on a worker, then stored and shown.
#include <QCoreApplication>
#include <QPointer>
#include <optional>

#include "data/Udatamodule.h"
#include "platform/GuiThread.h"
#include "platform/Log.h"
#include "shell/CameraSource.h"
#include "shell/ProfilePicture.h"
#include "shell/Ufrmcamerapreview.h"
#include "shell/Ufrmmain.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

void TfrmMain::btnTakePhotoClick() {
    if (offlineSession) {
        mvUsuario->HideMaster();
        ShowGeneralMessage(lang::Translate(":verify_connection_msg:"));
        return;
    }
    if (profilePictureBusy_) return;
    std::unique_ptr<CameraFrameSource> source = MakeCameraFrameSource();
    if (!source || !source->Available()) {
        mvUsuario->HideMaster();
        ShowGeneralMessage(lang::Translate(":no_camera:"));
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
        mvUsuario->HideMaster();
        mvUsuarioHidden();
        ShowGeneralMessage(lang::Translate(":verify_connection_msg:"));
        return;
    }
    if (profilePictureBusy_) return;
    const QString file = OpenPictureDialog(this);
    if (file.isEmpty()) return;
    const std::optional<QImage> picture = PrepareProfilePicture(LoadPictureFile(file));
    if (!picture) {
        ShowGeneralMessage(lang::Translate(":invalid_picture:"));
        return;
    }
    SendProfilePicture(*picture, false);
}

void TfrmMain::SendProfilePicture(const QImage& picture, bool fromCamera) {
    if (::data == nullptr) return;
    profilePictureBusy_ = true;
    ShowLoading(lang::Translate(":loading:"));
    Tdata* dm = ::data;
    QPointer<TfrmMain> self(this);
    TGeneralThread::Start([dm, self, picture, fromCamera] {
        int32_t code = Tdata::kNoReply;
        try {
            code = dm->ChangeProfileData(picture);
        } catch (...) {
            VLOG_CAUGHT();
            code = Tdata::kNoReply;
        }
        platform::PostToGui(qApp, [self, dm, picture, fromCamera, code] {
            if (!self) return;
            self->profilePictureBusy_ = false;
            self->HideLoading();
            if (code == 0 && ::data == dm && dm->UpdateOwnImageInDb(picture) == 0) {
                self->cirUserProfilePhoto->SetPicture(picture.copy());
                if (fromCamera) self->crcUserPhoto->SetPicture(picture.copy());
                return;
            }
            if (!fromCamera) self->ShowGeneralMessage(lang::Translate(":verify_connection_msg:"));
        });
    });
}
