#include "ui/Style.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>
#include <memory>

QString ExpandStyleSheet(const QString& text) {
    static const QRegularExpression definition(
        QStringLiteral(R"(^[ \t]*@([a-z][a-z0-9-]*)[ \t]*:[ \t]*([^;\n]+);[ \t]*\n?)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression use(QStringLiteral(R"(@([a-z][a-z0-9-]*))"));
    QHash<QString, QString> colours;
    QString rest = text;
    for (auto it = definition.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        colours.insert(m.captured(1), m.captured(2).trimmed());
    }
    rest.remove(definition);
    QString out;
    out.reserve(rest.size());
    qsizetype at = 0;
    for (auto it = use.globalMatch(rest); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(rest).mid(at, m.capturedStart() - at);
        const auto found = colours.constFind(m.captured(1));
        out += found != colours.constEnd() ? *found : m.captured(0);
        at = m.capturedEnd();
    }
    out += QStringView(rest).mid(at);
    return out;
}

QString LoadStyleSheet() {
    QFile file(QStringLiteral(":/style/velmorant.qss"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ExpandStyleSheet(QString::fromUtf8(file.readAll()));
}

void ApplyStyleSheet() {
    auto* app = qobject_cast<QApplication*>(QApplication::instance());
    if (app == nullptr) return;
    // The sheet is written for this palette: what it leaves to the style (a tab page, a radio
    // button's circle, a list's rows) takes it too, not a desktop scheme's.
    QApplication::setPalette(DesignPalette());
    app->setStyleSheet(LoadStyleSheet());
}

void SetStyleState(QWidget* widget, const char* property, const QVariant& value) {
    if (widget == nullptr || widget->property(property) == value) return;
    widget->setProperty(property, value);
    Repolish(widget);
}

QPalette DesignPalette() {
    static const QPalette palette = [] {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette standard =
            fusion ? fusion->standardPalette() : QPalette(Qt::white, QColor(0xEF, 0xEF, 0xEF));
        // Every colour set, so that none is filled in from the desktop's scheme (links, hints).
        QPalette full;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole) continue;
                const auto r = static_cast<QPalette::ColorRole>(role);
                full.setColor(group, r, standard.color(group, r));
            }
        }
        return full;
    }();
    return palette;
}

void Repolish(QWidget* widget) {
    if (widget == nullptr) return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
