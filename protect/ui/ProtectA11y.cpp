#include "protect/ui/ProtectA11y.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "ui/Ulang.h"

namespace protecta11y {

namespace {

void ApplyName(QWidget* w) {
    const QVariant key = w->property("langNameKey");
    if (!key.isValid()) return;
    const QVariant group = w->property("langNameGroupKey");
    const QByteArray k = key.toString().toUtf8();
    const QByteArray g = group.isValid() ? group.toString().toUtf8() : QByteArray();
    w->setAccessibleName(LangName(k.constData(), group.isValid() ? g.constData() : nullptr));
}

// Every language change re-sets the hints of the widgets that carry a hint key, and a hint change
// reaches the widget as an event: a hidden watcher with a hint key is told of each change.
class LanguageWatcher : public QObject {
  public:
    explicit LanguageWatcher(QWidget* root) : QObject(root), root_(root) {
        auto* watch = new QWidget(root);
        watch->setObjectName(QStringLiteral("langNameWatch"));
        watch->hide();
        lang::SetLangHint(watch, ":ok:");
        watch->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange && root_ != nullptr) {
            ApplyName(root_);
            for (QWidget* w : root_->findChildren<QWidget*>()) ApplyName(w);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> root_;
};

bool Inside(const QWidget* overlay, const QWidget* w) {
    return w != nullptr && (w == overlay || overlay->isAncestorOf(w));
}

bool TakesTab(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
}

// Watches the application's key presses only while its overlay is shown.
class TabKeeper : public QObject {
  public:
    explicit TabKeeper(QWidget* overlay) : QObject(overlay), overlay_(overlay) {
        overlay->installEventFilter(this);
        if (overlay->isVisible()) qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == overlay_) {
            if (event->type() == QEvent::Show) qApp->installEventFilter(this);
            if (event->type() == QEvent::Hide) qApp->removeEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::KeyPress || overlay_ == nullptr || !overlay_->isVisible()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0);
        if ((key->key() != Qt::Key_Tab && !back) || (key->modifiers() & Qt::ControlModifier) != 0)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && !Inside(overlay_, focus)) return false;  // another window's key
        // The overlay's controls in the window's Tab order.
        QList<QWidget*> chain;
        for (QWidget* w = overlay_->nextInFocusChain(); w != nullptr && w != overlay_;
             w = w->nextInFocusChain())
            if (Inside(overlay_, w) && TakesTab(w)) chain << w;
        if (chain.isEmpty()) return true;
        const qsizetype at = chain.indexOf(focus);
        qsizetype next = 0;
        if (at < 0)
            next = back ? chain.size() - 1 : 0;
        else
            next = (at + (back ? chain.size() - 1 : 1)) % chain.size();
        chain[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

  private:
    QPointer<QWidget> overlay_;
};

class ReturnPresser : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->isEnabled()) return false;
        // A held key's repeats do nothing: the press that opened something cannot also close it.
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

QString LangName(const char* key, const char* groupKey) {
    const QString text = lang::Translate(QString::fromUtf8(key));
    if (groupKey == nullptr) return text;
    return lang::Translate(QString::fromUtf8(groupKey)) + QStringLiteral(": ") + text;
}

void SetLangName(QWidget* widget, const char* key, const char* groupKey) {
    widget->setProperty("langNameKey", QString::fromUtf8(key));
    widget->setProperty("langNameGroupKey",
                        groupKey != nullptr ? QVariant(QString::fromUtf8(groupKey)) : QVariant());
    ApplyName(widget);
}

void FollowLanguage(QWidget* root) {
    new LanguageWatcher(root);
}

void KeepTabInside(QWidget* overlay) {
    new TabKeeper(overlay);
}

void ReturnPressesButtons(QWidget* root) {
    auto* presser = new ReturnPresser(root);
    for (QPushButton* button : root->findChildren<QPushButton*>()) button->installEventFilter(presser);
}

void UseLightPalette(QWidget* widget) {
    static const QPalette light = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion != nullptr ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    QPalette palette = light;
    palette.setResolveMask(~QPalette::ResolveMask(0));  // every role is the widget's own
    // Under a style sheet a widget does not take its parent's palette: each one is given it.
    widget->setPalette(palette);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->setPalette(palette);
}

}  // namespace protecta11y
