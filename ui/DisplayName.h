#pragma once
// Drawing a name that came from the disk or from a peer. A name may hold characters that change how
// the text around them is drawn: a right-to-left override makes "bidi\u202Eevil.txt" look like
// "biditxt.live", a line break splits it, a zero-width character hides. The safe form shows each of
// them as a visible mark ("<U+202E>"), so what is drawn is what the name holds. A long name is
// elided in its middle (its end, the extension, stays), and a label that shows one never asks its
// window for more width than it is given.
#include <QLabel>
#include <QString>

class QFontMetrics;

namespace display {

// name with every control character (newline included), format control (bidi overrides,
// isolates and marks, zero-width joiners and spaces...), line or paragraph separator and lone
// surrogate shown as a visible "<U+XXXX>" mark; everything else as it stands.
QString SafeName(const QString& name);

// SafeName(name), elided in its middle to at most width pixels of metrics.
QString ElidedName(const QString& name, const QFontMetrics& metrics, int width);

// For names inside a message text: SafeName(name) elided in its middle to kMessageNameWidth
// pixels of the application's font.
inline constexpr int kMessageNameWidth = 380;
QString MessageName(const QString& name);

}  // namespace display

// A label that shows one name: safe, elided in its middle to the width the layout gives it (the whole
// safe name as its tool tip). Its size hints never ask for more width than a short name needs.
class TNameLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TNameLabel(QWidget* parent = nullptr);

    void SetName(const QString& name);
    QString Name() const { return name_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The widest a label asks to be, whatever its name.
    static constexpr int kHintWidth = 200;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Elide();

    QString name_;
    bool named_ = false;  // the text follows name_ (a plain setText leaves it alone)
};
