#pragma once
// The signed-in user in the main window: the picture and name at the right of the top bar, and the
// drawer they open (the larger picture and its camera, the names and e-mail, the sign-off button and
// the help links). The drawer slides in from the right over the window; while it is open, Tab goes
// round its own controls.
#include <QFrame>
#include <QImage>
#include <QObject>

struct CurrentUser;
class QLabel;
class QPushButton;
class TCircleImage;
class TClickLabel;

// The drawer's panel over its window, with a shade under it: a press on the shade closes it.
class TDrawer : public QFrame {
    Q_OBJECT
  public:
    explicit TDrawer(QWidget* window);
    void ShowMaster();
    void HideMaster();
    bool IsShowed() const { return isVisible(); }
    // Whether the keyboard focus was inside the panel when it was last hidden.
    bool HadFocusWhenHidden() const { return hadFocus_; }
  signals:
    void hidden();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QWidget* shade_;
    bool hadFocus_ = false;
};

class UserDrawer : public QObject {
    Q_OBJECT
  public:
    explicit UserDrawer(QWidget* window);

    // Builds the picture and name in the top bar (bar) and returns their row, for the window to lay
    // out.
    QWidget* MakeHeader(QWidget* bar);
    // Builds the drawer over the window.
    void MakeDrawer();
    // The name in the top bar: the header's one stop for the keyboard.
    QWidget* HeaderStop() const;
    // The drawer's panel (for the window's order of what lies over what).
    QWidget* Panel() const;

    // Shows the user in the header and in the drawer.
    void ShowUser(const CurrentUser& user);
    // A new picture of the user: in the drawer, and in the header too when alsoHeader.
    void ShowPicture(const QImage& picture, bool alsoHeader);

    // Opens the drawer, the focus on its first control.
    void Open();
    // Closes it (hidden then follows).
    void Close();
    bool IsOpen() const;
    // After the drawer closed: it takes no input, and the focus goes back to the name in the header
    // when it was inside the drawer and no overlay has taken it since (overlayShown).
    void Settle(bool overlayShown);

  signals:
    // The drawer was closed.
    void hidden();
    void closeSessionClicked();
    void privacyPolicyClicked();
    void faqsClicked();
    void aboutClicked();
    // The drawer's picture (a new one from a file) and its camera.
    void pictureClicked();
    void cameraClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QWidget* lyUser_ = nullptr;
    TCircleImage* crcUserPhoto_ = nullptr;
    TClickLabel* lblUsername_ = nullptr;
    TDrawer* mvUsuario_ = nullptr;
    TCircleImage* cirUserProfilePhoto_ = nullptr;
    TCircleImage* crcChangeUserPhoto_ = nullptr;
    QLabel* lblFullName_ = nullptr;
    QLabel* lblShortName_ = nullptr;
    QPushButton* btnCloseSession_ = nullptr;
    QLabel* lblInfoEmail_ = nullptr;
    TClickLabel* lblPrivacyPolicy_ = nullptr;
    TClickLabel* lblFaqs_ = nullptr;
    TClickLabel* lblAbout_ = nullptr;
};
