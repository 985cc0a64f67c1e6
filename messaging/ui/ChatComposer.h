#pragma once
// The chat screen's composer: the strip under the message area with the message editor (its prompt,
// its height that follows the text), the attach button and the send button; the typing notices and
// sending a text. GUI thread only.
#include <QObject>
#include <QString>
#include <map>

#include "messaging/ui/Uframecontactos_parts.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class ChatComposer : public QObject {
    Q_OBJECT
  public:
    explicit ChatComposer(contactos::ChatServices& services);
    ~ChatComposer() override;

    // The strip, added at the foot of the conversation page's column.
    void Build(QWidget* page, QVBoxLayout* column);

    // --- keyboard and names ---
    void NameControls();
    QWidget* FirstTab() const;
    // The Tab order after previous (the message area or its last file bubble): the editor, the attach
    // button, the send button.
    void OrderTabsAfter(QWidget* previous);
    void OrderTabs();
    void AddFocusRing();

    // Shown while the contact has accepted.
    void SetShown(bool shown);
    bool IsShownIn(const QWidget* page) const;
    // The editor emptied.
    void Clear();
    // The editor takes the keyboard: FocusEditor always, FocusEditorIfShown while it is shown.
    void FocusEditor();
    void FocusEditorIfShown();

    void TextChanged();
    // true when the key was taken (Enter sent the message).
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void btnSendMessageClick();
    // Height of the strip for the editor's text (40 to 140).
    int SendSectionHeight() const;
    // Typing notices started since construction.
    int TypingNoticesStarted() const { return typingNoticesStarted_; }

  signals:
    void sendFileRequested();
    // A text was handed to the engine for the contact.
    void messageSent(int contactId);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    contactos::ChatServices& services_;

    QFrame* rctSendMessageSection = nullptr;
    QPlainTextEdit* mmMsgToSend = nullptr;
    QLabel* lblPromptMemo = nullptr;
    QPushButton* btnSendMessage = nullptr;
    QPushButton* btnSendFile = nullptr;

    // Time (day count) of the last typing notice started per contact.
    std::map<int, double> typingNoticeTimes_;
    int typingNoticesStarted_ = 0;
};
