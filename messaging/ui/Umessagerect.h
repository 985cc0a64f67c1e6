#pragma once
// The bubbles of a conversation: one row per message (text or file) with its time and delivery
// mark, and a row per day that opens a new date. The conversation view creates them, places them
// one under the other in the message area and changes only their status afterwards. GUI thread only.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "data/Umessagerecord.h"
#include "ui/ReadableList.h"

class QFontMetricsF;

// The delivery mark of an own message, drawn rather than loaded: sending (ring with a dot), sent
// (ring), delivered (grey disc with a tick), read (blue disc with a tick), and not stored, no key or
// not connected (red disc with "!"). Other values keep the picture shown.
class TStatusIcon : public QWidget {
    Q_OBJECT
  public:
    explicit TStatusIcon(QWidget* parent = nullptr);
    // The status whose picture is shown now (the last one that has a picture).
    MessageStatus Picture() const { return picture_; }
    void SetPicture(MessageStatus status);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MessageStatus picture_ = MessageStatus::Sending;
};

// The visible rounded rectangle of a bubble, with a soft shadow painted under it (a graphics
// effect per bubble would make long conversations slow to scroll).
class TBubbleFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TBubbleFrame(QWidget* parent = nullptr);
    QColor Fill() const { return fill_; }
    void SetFill(QColor fill);
    void SetRadius(qreal radius);
    void SetShadow(bool on);
    // A ring inside the edge while the bubble's link has the keyboard focus.
    void SetFocusMark(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_{0xF6, 0xF6, 0xF6};
    qreal radius_ = 5;
    bool shadow_ = true;
    bool focusMark_ = false;
};

// The common row of every bubble. Its parent is the message area: the row takes its width from it.
// A screen reader meets each row as an item of the message area's list (TReadableList): a message
// says its sender, its text, its time and, for the user's own, its state; a day's row its date.
class TMessageRect : public TReadableItem {
    Q_OBJECT
  public:
    explicit TMessageRect(QWidget* messageArea);
    ~TMessageRect() override;

    // Stores the status and shows its picture (the picture stays for values without one).
    void SetStatus(MessageStatus status);
    // Who wrote a contact's message, as a reader says it (the user's own say "You").
    void SetSender(const QString& sender);
    // Stores the day-count date-time and shows it as "hh:mm".
    void SetMessageTime(double time);
    // 0: the user's own message (right, status mark shown, trailing text, own fill).
    void SetSide(int side);
    // Aligns the bubble to the row's left or right edge again (after the row's width changed).
    void PlaceBubble();

    // The font the text layout measures with, and the one the text is shown in.
    static QFont MeasureFont(const QWidget* messageArea);
    static QFont TextFont(const QWidget* messageArea);

    // The message's id in the store (own messages: the id the engine marks its status by).
    int64_t MessageId() const { return messageId_; }
    void SetMessageId(int64_t id) { messageId_ = id; }
    MessageStatus Status() const { return status_; }
    // 1: a text, 0: a file (a day's row keeps 0).
    int MessageType() const { return messageType_; }
    // 0: the user's own message; -1 until SetSide.
    int Side() const { return side_; }
    // The message area the row was made in.
    QWidget* ScrollBox() const { return scrollBox_; }
    // The parts of the row: the visible bubble, its status row with the time and the mark, and the
    // text (a file's link).
    TBubbleFrame* Bubble() const { return bubble_; }
    QWidget* StatusRow() const { return statusRow_; }
    QLabel* TimeLabel() const { return timeLabel_; }
    TStatusIcon* StatusIcon() const { return statusIcon_; }
    QLabel* TextLabel() const { return textLabel_; }
    // The day-count date-time SetMessageTime stored (a day's row: its date).
    double MessageTime() const { return messageTime_; }
    // The widest the bubble may be: three quarters of the message area's width.
    int MaxWidth() const { return maxWidth_; }

    // Bubble alignment: true at the right edge of the row.
    bool AlignedRight() const { return alignRight_; }
    // Margins of TextLabel inside the bubble (left, top, right, bottom).
    QMargins TextMargins() const { return textMargins_; }
    void SetTextBottomMargin(int bottom);

    // "<sender>: <text>, <time>" and, for an own message, ", <state>"; a failed message's reason is
    // its description. In the chosen language.
    QString SpokenName() const override;
    QString SpokenDescription() const override;
    void SetCurrentMark(bool on) override;
    // The state an own message's mark shows, as a reader says it.
    QString SpokenState() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Places StatusRow and TextLabel inside Bubble.
    virtual void LayoutBubble();

    // The message as a reader says it: its text, or "File <name>".
    virtual QString SpokenBody() const { return {}; }

    // What the kinds of row set up as they are made.
    void SetTextLabel(QLabel* label) { textLabel_ = label; }
    void SetMessageType(int type) { messageType_ = type; }
    void SetMaxWidth(int width) { maxWidth_ = width; }
    void StoreMessageTime(double time) { messageTime_ = time; }

    bool alignRight_ = false;
    bool textSized_ = false;  // the row's height was taken from its text
    QMargins textMargins_{10, 10, 10, 3};
    QString sender_;

  private:
    int64_t messageId_ = 0;
    MessageStatus status_ = MessageStatus::Sending;
    int messageType_ = 0;
    int side_ = -1;
    QWidget* scrollBox_ = nullptr;
    TBubbleFrame* bubble_ = nullptr;
    QWidget* statusRow_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    TStatusIcon* statusIcon_ = nullptr;
    QLabel* textLabel_ = nullptr;
    double messageTime_ = 0.0;
    int maxWidth_ = 0;
};

// A text message.
class TStdMessageRect : public TMessageRect {
    Q_OBJECT
  public:
    explicit TStdMessageRect(QWidget* messageArea);

    // Lays the text out: inserts a space before each piece of a run that reached MaxWidth - 30 (or
    // would pass the label's width first), and before what remains after the last cut, so that the
    // label can wrap every piece; sizes the bubble and the row from the lines the label draws.
    void SetMessageText(const QString& text);

    // The layout rules on their own, with the measuring font's metrics (tests use them).
    static QString BreakLongRuns(const QString& text, int maxWidth, const QFontMetricsF& metrics);
    struct Size {
        int bubbleWidth;
        int rowHeight;
        int labelWidth;  // the width the text is wrapped at
        int textHeight;  // the wrapped text's height
    };
    // Bubble width beyond the widest line (the label's side margins and a little air); the label's
    // side margins; row height beyond the text (top and bottom margins, time row, gap, air).
    static constexpr int kTextSlack = 25;
    static constexpr int kTextMarginsX = 20;
    static constexpr int kRowExtra = 10 + 3 + 14 + 2 + 4;
    static Size MeasureSize(const QString& text, int maxWidth, const QFontMetricsF& metrics);

    // The text as given (a file's whole name), before the layout's spaces.
    QString Text() const { return text_; }

  protected:
    QString SpokenBody() const override { return text_; }
    void StoreText(const QString& text) { text_ = text; }

  private:
    QString text_;
};

// A file message: its name is a link (a TClickLabel: Tab reaches it, Return, Enter and Space press
// it); a click reports the message's server id and the shown name.
class TFileMessageRect : public TStdMessageRect {
    Q_OBJECT
  public:
    explicit TFileMessageRect(QWidget* messageArea);

    using FileEventHandler = std::function<void(QObject* sender, int fileId, const QString& shownName)>;

    // Shows the file's name (drawn safe) on one line, elided in its middle when it is wider than the
    // bubble allows, and sizes the bubble as a text's.
    void SetMessageText(const QString& name);

    // Runs the file event handler (when set) with TextLabel, the low 32 bits of FileId and the text as shown;
    // then emits fileClicked with the same values.
    void LabelClick();

    // The file message's server id.
    int64_t FileId() const { return fileId_; }
    void SetFileId(int64_t id) { fileId_ = id; }
    // What a click on the name runs first (the conversation hands the click on from there).
    void SetFileEventHandler(FileEventHandler handler) { onFileEvent_ = std::move(handler); }

    // Kept free beside an elided name: the run cutting's limit (MaxWidth - 30) stays above it.
    static constexpr int kElideSpare = 8;

    // Return, Enter and Space on the item in the message area's list press it as a click on its name.
    bool CanPress() const override { return true; }
    void Press() override { LabelClick(); }
    QList<QWidget*> Controls() const override { return {TextLabel()}; }

  signals:
    void fileClicked(QObject* sender, int fileId, const QString& shownName);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString SpokenBody() const override;

  private:
    int64_t fileId_ = -1;
    FileEventHandler onFileEvent_;
};

// The row that opens a day: "dd / mm / yyyy" in a pill across the message area.
class TDateRect : public TMessageRect {
    Q_OBJECT
  public:
    TDateRect(QWidget* messageArea, double date);

    // The date as shown.
    QString SpokenName() const override;
    QString SpokenDescription() const override { return {}; }

  protected:
    void LayoutBubble() override;
};
