// The profile picture: from a file (scaled for the service, sent before it is stored), from the fake
// camera (the square cut, the preview size), and the refusals: offline, no camera, unreadable file,
// a change the service does not take.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cipher/Uincompatible.h"
#include "data/Udatamodule.h"
#include "data/UserAccounts.h"
#include "shell/ProfilePicture.h"
#include "shell/Ufrmcamerapreview.h"
#include "tests/shell/LoginFixture.h"
#include "ui/Dialogs.h"
#include "ui/Ucommon.h"
#include "ui/Ugeneralthread.h"
#include "ui/Ulang.h"

namespace {

using testsupport::Fault;

QImage ServicePicture(testsupport::TestService& service, const QString& user) {
    const auto u = service.User(user);
    if (!u) return {};
    const std::vector<uint8_t> bytes = CoderUtility::DecodeBase64(u->picture);
    QImage img;
    img.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    return img;
}

// Runs `step` on the camera form once it is open (modal), then lets the form end.
void OnCameraForm(std::function<void(TfrmCameraPreview&)> step) {
    QTimer::singleShot(0, [step] {
        auto* form = qobject_cast<TfrmCameraPreview*>(QApplication::activeModalWidget());
        if (form == nullptr) {
            ADD_FAILURE() << "no camera form";
            return;
        }
        step(*form);
        if (form->isVisible()) form->btnCloseClick();
    });
}

class ProfileTest : public LoginTest {
  protected:
    void SetUp() override {
        LoginTest::SetUp();
        Register("Elena Ruiz", "elena", "elena@example.test", "clave-de-elena");
        ASSERT_TRUE(LoggedIn()) << Message().toStdString();
    }
    bool WaitPicture() {
        const bool done =
            WaitServingGui([this] { return !window->ProfilePictureBusy(); }, std::chrono::seconds(15));
        Pump(10);
        return done;
    }
    QImage StoredPicture() {
        ::data->Accounts().LoadUserFromDb("elena", "clave-de-elena");
        return ::data->CurrentUser().image;
    }
    std::filesystem::path WritePicture(QSize size, const char* format = "PNG") {
        const std::filesystem::path p = docs / ("pic." + std::string(format));
        FakeCamera::Frame(size).save(QString::fromStdString(p.string()), format);
        return p;
    }
    // Answers the picture dialogs.
    dialogs::ScriptedAnswers answers;
};

TEST_F(ProfileTest, PictureFromAFileIsScaledSentStoredAndShownInTheDrawer) {
    const QImage topBefore = Part<TCircleImage>(window.get(), "crcUserPhoto")->Picture();
    const std::filesystem::path file = WritePicture(QSize(2000, 1000));
    answers.NextFile(QString::fromStdString(file.string()));
    window->cirUserProfilePhotoClick();
    ASSERT_TRUE(WaitPicture());
    EXPECT_TRUE(Message().isEmpty()) << Message().toStdString();
    EXPECT_EQ(ServicePicture(service, "elena").size(), QSize(512, 256));
    EXPECT_EQ(StoredPicture().size(), QSize(512, 256));
    EXPECT_EQ(Part<TCircleImage>(window.get(), "mvUsuario/cirUserProfilePhoto")->Picture().size(),
              QSize(512, 256));
    EXPECT_EQ(Part<TCircleImage>(window.get(), "crcUserPhoto")->Picture(),
              topBefore);  // the top bar waits for the next log-in

    // A small picture is not enlarged.
    const std::filesystem::path small = WritePicture(QSize(100, 60), "BMP");
    answers.NextFile(QString::fromStdString(small.string()));
    window->cirUserProfilePhotoClick();
    ASSERT_TRUE(WaitPicture());
    EXPECT_EQ(StoredPicture().size(), QSize(100, 60));
}

TEST_F(ProfileTest, RefusedOrUnreadablePicturesChangeNothing) {
    const QImage stored = StoredPicture();
    const QImage shown = Part<TCircleImage>(window.get(), "mvUsuario/cirUserProfilePhoto")->Picture();
    const std::filesystem::path good = WritePicture(QSize(300, 300));
    const std::filesystem::path bad = docs / "not-a-picture.png";
    testsupport::WriteFile(bad, {'n', 'o', 'p', 'e'});
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::optional<std::string> reply;
        const char* message;
        size_t sent;
    };
    const Case cases[] = {
        {"unreadable file", bad, {}, ":invalid_picture:", 0},
        {"missing file", docs / "missing.png", {}, ":invalid_picture:", 0},
        {"service refuses", good, R"({"CodError":"-2"})", ":verify_connection_msg:", 1},
        {"no reply", good, "garbage", ":verify_connection_msg:", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.ClearReceived();
        if (c.reply) service.InjectFault("ChangeProfileData", Fault::Raw(200, *c.reply));
        const std::filesystem::path file = c.file;
        answers.NextFile(QString::fromStdString(file.string()));
        window->cirUserProfilePhotoClick();
        ASSERT_TRUE(WaitPicture());
        EXPECT_EQ(Message(), lang::Translate(c.message));
        EXPECT_EQ(Requests("ChangeProfileData"), c.sent);
        EXPECT_EQ(StoredPicture(), stored);
        EXPECT_EQ(Part<TCircleImage>(window.get(), "mvUsuario/cirUserProfilePhoto")->Picture(), shown);
        CloseMessage();
    }
    // Cancelling the dialog does nothing at all.
    answers.NextFile(QString());
    window->cirUserProfilePhotoClick();
    EXPECT_FALSE(window->ProfilePictureBusy());
    EXPECT_TRUE(Message().isEmpty());
}

TEST_F(ProfileTest, PictureFromTheCameraIsShownInBothCircles) {
    FakeCamera* camera = nullptr;
    SetCameraSourceFactoryForTesting([&camera] {
        auto c = std::make_unique<FakeCamera>(QSize(640, 480));
        camera = c.get();
        return c;
    });
    OnCameraForm([&camera](TfrmCameraPreview& form) {
        EXPECT_EQ(form.size(), QSize(500, 375));
        EXPECT_TRUE(form.camera().IsActive());
        EXPECT_FALSE(Part<QPushButton>(&form, "btnOk")->isVisibleTo(&form));
        camera->Push(FakeCamera::Frame(QSize(640, 480)));
        Pump(30);
        form.btnTakePhotoClick();
        EXPECT_TRUE(Part<QPushButton>(&form, "btnOk")->isVisibleTo(&form));
        SaveScreenshot(&form, "camera_form_frozen");
        form.btnOkClick();
    });
    window->btnTakePhotoClick();
    ASSERT_TRUE(WaitPicture());
    const QImage sent = ServicePicture(service, "elena");
    EXPECT_EQ(sent.size(), QSize(480, 480));
    EXPECT_EQ(Part<TCircleImage>(window.get(), "crcUserPhoto")->Picture().size(), QSize(480, 480));
    EXPECT_EQ(Part<TCircleImage>(window.get(), "mvUsuario/cirUserProfilePhoto")->Picture().size(),
              QSize(480, 480));
    EXPECT_EQ(StoredPicture().size(), QSize(480, 480));

    // A refused camera picture changes nothing and says nothing.
    const QImage stored = StoredPicture();
    service.InjectFault("ChangeProfileData", Fault::Raw(200, R"({"CodError":"-2"})"));
    OnCameraForm([&camera](TfrmCameraPreview& form) {
        camera->Push(FakeCamera::Frame(QSize(640, 480)));
        Pump(30);
        form.btnTakePhotoClick();
        form.btnOkClick();
    });
    window->btnTakePhotoClick();
    ASSERT_TRUE(WaitPicture());
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_EQ(StoredPicture(), stored);
}

TEST_F(ProfileTest, OfflineAndNoCameraAreRefusedWithAMessage) {
    SetCameraSourceFactoryForTesting([] { return std::make_unique<FakeCamera>(QSize(640, 480), false); });
    window->btnTakePhotoClick();
    EXPECT_EQ(Message(), lang::Translate(":no_camera:"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    CloseMessage();

    window->EnterSession(true);
    for (auto click : {&TfrmMain::btnTakePhotoClick, &TfrmMain::cirUserProfilePhotoClick}) {
        service.ClearReceived();
        (window.get()->*click)();
        EXPECT_EQ(Message(), lang::Translate(":verify_connection_msg:"));
        EXPECT_EQ(Requests("ChangeProfileData"), 0u);
        CloseMessage();
    }
}

TEST(CameraForm, SquareCutAndPreviewSize) {
    struct Case {
        QSize capture;
        QSize preview;
        QRect kept;  // the part of the frame the square comes from
    };
    const Case cases[] = {
        {QSize(640, 480), QSize(500, 375), QRect(80, 0, 480, 480)},
        {QSize(480, 640), QSize(375, 400), QRect(0, 80, 480, 480)},
        {QSize(300, 300), QSize(500, 500), QRect(0, 0, 300, 300)},
        {QSize(0, 0), QSize(500, 400), QRect()},
        {QSize(640, 0), QSize(500, 400), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capture.width()) + "x" + std::to_string(c.capture.height()));
        EXPECT_EQ(TfrmCameraPreview::PreviewSize(c.capture), c.preview);
        const QImage frame = c.capture.isEmpty() ? QImage() : FakeCamera::Frame(c.capture);
        const QImage square = TfrmCameraPreview::CropSquare(frame);
        if (c.kept.isNull()) {
            EXPECT_TRUE(square.isNull());
            continue;
        }
        EXPECT_EQ(square, frame.copy(c.kept));
    }
}

TEST(CameraForm, OkNeedsAFrozenFrameAndCloseTakesNothing) {
    auto source = std::make_unique<FakeCamera>(QSize(480, 640));
    FakeCamera* camera = source.get();
    TfrmCameraPreview form(nullptr, std::move(source));
    form.SetCameraActive(true);
    form.btnOkClick();  // live, no frame
    form.btnTakePhotoClick();
    form.btnOkClick();  // frozen, still no frame
    EXPECT_FALSE(form.PhotoTaken());
    EXPECT_TRUE(form.ResultPicture().isNull());
    EXPECT_FALSE(Part<QPushButton>(&form, "btnOk")->isVisibleTo(&form));

    // Capture twice: back to the live picture, OK hidden again.
    form.btnTakePhotoClick();
    camera->Push(FakeCamera::Frame(QSize(480, 640)));
    Pump(30);
    form.btnTakePhotoClick();
    EXPECT_TRUE(Part<QPushButton>(&form, "btnOk")->isVisibleTo(&form));
    form.btnTakePhotoClick();
    EXPECT_FALSE(Part<QPushButton>(&form, "btnOk")->isVisibleTo(&form));
    EXPECT_TRUE(camera->IsActive());

    // Frames arriving from another thread after the form is gone are dropped.
    {
        auto other = std::make_unique<FakeCamera>();
        FakeCamera* raw = other.get();
        auto gone = std::make_unique<TfrmCameraPreview>(nullptr, std::move(other));
        gone->SetCameraActive(true);
        std::thread t([raw] {
            for (int i = 0; i < 50; ++i) raw->Push(FakeCamera::Frame(QSize(64, 48)));
        });
        t.join();
        gone.reset();
        Pump(30);
    }

    form.btnCloseClick();
    EXPECT_FALSE(form.PhotoTaken());
    EXPECT_FALSE(camera->IsActive());
}

TEST(ProfilePicture, PrepareScalesDownOnlyAndRefusesNothingToEncode) {
    struct Case {
        QSize in;
        QSize out;
    };
    for (const Case& c : {Case{QSize(4000, 3000), QSize(512, 384)}, Case{QSize(300, 2000), QSize(76, 512)},
                          Case{QSize(512, 512), QSize(512, 512)}, Case{QSize(80, 80), QSize(80, 80)}}) {
        const auto p = PrepareProfilePicture(FakeCamera::Frame(c.in));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->size(), c.out);
    }
    EXPECT_FALSE(PrepareProfilePicture(QImage()).has_value());
    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(Qt::blue);
    const QImage before = target;
    EXPECT_EQ(ReencodeAsJpeg(target, QImage()), -1);
    EXPECT_EQ(target, before);
    EXPECT_EQ(ReencodeAsJpeg(target, FakeCamera::Frame(QSize(64, 48))), 0);
    EXPECT_EQ(target.size(), QSize(64, 48));
}

}  // namespace

namespace {

TEST_F(LoginTest, TheNewAccountsPictureFromAFileOrTheCameraIsWhatRegistrationSends) {
    TframeLogin* f = login();
    dialogs::ScriptedAnswers answers;
    f->lblNewAccountClick();
    EXPECT_EQ(Control<TCircleImage>(f, "cirUserProfilePhoto")->Picture().size(),
              QSize(80, 80));  // the default picture

    // A file too large for the service is scaled; an unreadable one changes nothing and says so.
    const std::filesystem::path big = docs / "big.png";
    FakeCamera::Frame(QSize(1600, 1280)).save(QString::fromStdString(big.string()), "PNG");
    answers.NextFile(QString::fromStdString(big.string()));
    f->cirUserProfilePhotoClick();
    EXPECT_EQ(Control<TCircleImage>(f, "cirUserProfilePhoto")->Picture().size(), QSize(512, 409));
    const std::filesystem::path bad = docs / "bad.jpg";
    testsupport::WriteFile(bad, {0xFF, 0xD8, 0xFF, 0x00});
    answers.NextFile(QString::fromStdString(bad.string()));
    f->cirUserProfilePhotoClick();
    EXPECT_EQ(Message(), lang::Translate(":invalid_picture:"));
    EXPECT_EQ(Control<TCircleImage>(f, "cirUserProfilePhoto")->Picture().size(), QSize(512, 409));
    CloseMessage();

    // The camera: the square photo replaces it.
    FakeCamera* camera = nullptr;
    SetCameraSourceFactoryForTesting([&camera] {
        auto c = std::make_unique<FakeCamera>(QSize(480, 640));
        camera = c.get();
        return c;
    });
    OnCameraForm([&camera](TfrmCameraPreview& form) {
        EXPECT_EQ(form.size(), QSize(375, 400));
        camera->Push(FakeCamera::Frame(QSize(480, 640)));
        Pump(30);
        form.btnTakePhotoClick();
        form.btnOkClick();
    });
    f->imgTakePhotoFromCameraClick();
    EXPECT_EQ(Control<TCircleImage>(f, "cirUserProfilePhoto")->Picture().size(), QSize(480, 480));

    Register("Sara Gil", "saragil", "sara@example.test", "clave-de-sara");
    ASSERT_TRUE(LoggedIn()) << Message().toStdString();
    const auto sent = service.ReceivedFor("RegisterUser");
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<uint8_t> bytes = CoderUtility::DecodeBase64(sent[0].json.value("Imagen").toString());
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(picture.size(), QSize(480, 480));
}

}  // namespace

// The real file dialogs: titled and filtered in the active language, opened in the documents
// folder (not the folder the program was started from). What one shows, then cancelled.
struct DialogSeen {
    QString title;
    QStringList filters;
    QString folder;
};
static DialogSeen CancelNextFileDialog(const std::function<void()>& open, const std::string& shot) {
    DialogSeen seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath()};
        SaveScreenshot(dialog, shot);
        dialog->reject();
    });
    poll.start();
    open();
    return seen;
}

TEST(FileDialogs, TitleAndFilterFollowTheLanguageAndTheyOpenInTheDocumentsFolder) {
    testsupport::TempDir start;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(start.path().string())));
    const QString documents = QDir(DocumentsFolder()).absolutePath();
    for (const char* code : {"EN", "ES"}) {
        ASSERT_TRUE(lang::SetActiveLanguage(code));
        QString chosen = "unchanged";
        const DialogSeen seen = CancelNextFileDialog([&] { chosen = OpenPictureDialog(nullptr); },
                                                     std::string("dialog_open_picture_") + code);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(seen.title, lang::Lookup(code, ":open_file_title:"));
        ASSERT_FALSE(seen.filters.isEmpty());
        EXPECT_EQ(seen.filters.first(), lang::Lookup(code, ":image_files:") + " (*.jpg *.jpeg *.bmp *.png)");
        EXPECT_EQ(seen.folder, documents);
        EXPECT_NE(seen.folder, QDir(QString::fromStdString(start.path().string())).absolutePath());
    }
    EXPECT_EQ(lang::Lookup("EN", ":open_file_title:"), "Open file...");
    EXPECT_EQ(lang::Lookup("ES", ":open_file_title:"), "Abrir archivo...");
    ASSERT_TRUE(lang::SetActiveLanguage("EN"));
    QDir::setCurrent(before);
}
