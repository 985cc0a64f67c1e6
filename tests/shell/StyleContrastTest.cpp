// The style sheet's text colours against what they are drawn on, by WCAG's ratio (4.5:1), disabled
// texts included: each rule's colour against its own background (or that of the rule it varies, for
// a state such as :disabled), and where it sets none, against the background of each widget of the
// main window it reaches, as the sheet paints what lies under it. A rule overruled for a widget by
// another colour rule is not what that widget shows, and is not held against it.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "tests/shell/ShellFixture.h"
#include "tests/support/A11yAudit.h"
#include "ui/Style.h"

namespace {

constexpr double kMinimum = 4.5;

// One compound of a selector: QLabel#name[styleLookup="x"]:disabled::title.
struct Compound {
    QString type;  // empty or "*": any widget
    QStringList ids;
    std::vector<std::pair<QByteArray, QString>> properties;
    QStringList states;  // :disabled, :hover...
    QString subControl;  // ::title, ::item...
};

struct Rule {
    QString selector;
    std::vector<Compound> compounds;  // outermost first
    std::optional<QColor> color;
    std::optional<QColor> background;
    bool marginOrigin = false;  // a sub-control placed in the margin, outside the widget's background
    int specificity = 0;
    int order = 0;
};

std::optional<QColor> ParseColour(QString value) {
    value = value.trimmed();
    if (value == QLatin1String("transparent")) return QColor(0, 0, 0, 0);
    static const QRegularExpression rgba(
        QStringLiteral(R"(^rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*(\d+))?\)$)"));
    if (const auto m = rgba.match(value); m.hasMatch())
        return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                      m.captured(4).isEmpty() ? 255 : m.captured(4).toInt());
    if (value.startsWith(QLatin1Char('#'))) return QColor::fromString(value);
    return std::nullopt;  // a gradient, an image
}

Compound ParseCompound(const QString& text) {
    Compound c;
    static const QRegularExpression part(
        QStringLiteral(R"re(^(?:[A-Za-z_*][\w]*|#[\w-]+|\[(\w+)="([^"]*)"\]|::[\w-]+|:[\w-]+))re"));
    QString rest = text;
    while (!rest.isEmpty()) {
        const auto m = part.match(rest);
        if (!m.hasMatch()) break;
        const QString token = m.captured(0);
        if (token.startsWith(QLatin1String("::")))
            c.subControl = token.mid(2);
        else if (token.startsWith(QLatin1Char(':')))
            c.states << token.mid(1);
        else if (token.startsWith(QLatin1Char('#')))
            c.ids << token.mid(1);
        else if (token.startsWith(QLatin1Char('[')))
            c.properties.emplace_back(m.captured(1).toLatin1(), m.captured(2));
        else
            c.type = token;
        rest = rest.mid(token.size());
    }
    return c;
}

std::vector<Rule> ParseSheet(QString sheet) {
    sheet.remove(
        QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
    std::vector<Rule> rules;
    static const QRegularExpression block(QStringLiteral(R"(([^{}]+)\{([^}]*)\})"));
    for (auto it = block.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        Rule base;
        for (const QString& declaration : m.captured(2).split(QLatin1Char(';'))) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            if (colon < 0) continue;
            const QString name = declaration.left(colon).trimmed();
            const QString value = declaration.mid(colon + 1).trimmed();
            if (name == QLatin1String("color")) base.color = ParseColour(value);
            if (name == QLatin1String("background") || name == QLatin1String("background-color"))
                base.background = ParseColour(value);
            if (name == QLatin1String("subcontrol-origin"))
                base.marginOrigin = value == QLatin1String("margin");
        }
        for (const QString& selector : m.captured(1).split(QLatin1Char(','))) {
            Rule rule = base;
            rule.selector = selector.simplified();
            for (const QString& text : rule.selector.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const Compound c = ParseCompound(text);
                rule.specificity += 100 * static_cast<int>(c.ids.size()) +
                                    10 * static_cast<int>(c.properties.size() + c.states.size()) +
                                    (c.type.isEmpty() || c.type == QLatin1String("*") ? 0 : 1);
                rule.compounds.push_back(c);
            }
            rule.order = static_cast<int>(rules.size());
            rules.push_back(rule);
        }
    }
    return rules;
}

// Whether the compound reaches the widget as it is now (hover, focus and selection left out).
bool Matches(const Compound& c, const QWidget* w) {
    if (!c.type.isEmpty() && c.type != QLatin1String("*") && !w->inherits(c.type.toLatin1().constData()))
        return false;
    for (const QString& id : c.ids)
        if (w->objectName() != id) return false;
    for (const auto& [name, value] : c.properties)
        if (w->property(name.constData()).toString() != value) return false;
    for (const QString& state : c.states) {
        if (state == QLatin1String("disabled") && w->isEnabled()) return false;
        if (state == QLatin1String("enabled") && !w->isEnabled()) return false;
        if (state != QLatin1String("disabled") && state != QLatin1String("enabled")) return false;
    }
    return true;
}

bool Reaches(const Rule& rule, const QWidget* w, bool withSubControl = false) {
    const Compound& last = rule.compounds.back();
    if (!last.subControl.isEmpty() && !withSubControl) return false;
    if (!Matches(last, w)) return false;
    const QWidget* ancestor = w->parentWidget();
    for (auto c = rule.compounds.rbegin() + 1; c != rule.compounds.rend(); ++c) {
        while (ancestor != nullptr && !Matches(*c, ancestor)) ancestor = ancestor->parentWidget();
        if (ancestor == nullptr) return false;
        ancestor = ancestor->parentWidget();
    }
    return true;
}

// The rule that wins for the widget among those that set what has(rule) tells; null when none.
template <class Has>
const Rule* Winner(const std::vector<Rule>& rules, const QWidget* w, Has has) {
    const Rule* best = nullptr;
    for (const Rule& r : rules)
        if (has(r) && Reaches(r, w) && (best == nullptr || r.specificity >= best->specificity)) best = &r;
    return best;
}

QColor Over(const QColor& top, const QColor& under) {
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
}

// What the sheet paints at w and under it: w's own background over its parent's, and so on up to the
// window (whose palette fills what no rule paints).
QColor PaintedAt(const std::vector<Rule>& rules, const QWidget* w) {
    if (w == nullptr) return QColor(Qt::white);
    const Rule* own = Winner(rules, w, [](const Rule& r) { return r.background.has_value(); });
    const QColor under =
        w->isWindow() ? w->palette().color(QPalette::Window) : PaintedAt(rules, w->parentWidget());
    return own != nullptr ? Over(*own->background, under) : under;
}

// A rule that varies another by a state: the other (same selector without its states).
const Rule* Varied(const std::vector<Rule>& rules, const Rule& rule) {
    if (rule.compounds.back().states.isEmpty()) return nullptr;
    const QString plain = rule.selector.section(QLatin1Char(':'), 0, 0);
    const Rule* found = nullptr;
    for (const Rule& r : rules)
        if (r.order < rule.order && r.selector == plain) found = &r;
    return found;
}

// For a rule that reaches no widget of the main window (a form of its own): what the sheet paints in
// the nearest containers its selector names, out to an opaque one; none when a container is
// transparent there (what lies under it is not the sheet's to tell).
std::optional<QColor> NamedContainerBackground(const std::vector<Rule>& rules, const Rule& rule) {
    std::vector<QColor> layers;  // see-through ones, innermost first
    for (auto c = rule.compounds.rbegin() + 1; c != rule.compounds.rend(); ++c) {
        if (c->ids.isEmpty() && c->properties.empty()) continue;
        const Rule* found = nullptr;
        for (const Rule& r : rules) {
            const Compound& last = r.compounds.back();
            if (r.background && last.ids == c->ids && last.properties == c->properties &&
                last.states.isEmpty() && last.subControl.isEmpty())
                found = &r;
        }
        if (found == nullptr) continue;
        if (found->background->alpha() == 0) return std::nullopt;
        if (found->background->alpha() < 255) {
            layers.push_back(*found->background);
            continue;
        }
        QColor ground = *found->background;
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) ground = Over(*layer, ground);
        return ground;
    }
    return std::nullopt;
}

std::vector<QWidget*> EveryWidget(TfrmMain* win) {
    std::vector<QWidget*> all{win};
    for (QWidget* w : win->findChildren<QWidget*>()) all.push_back(w);
    return all;
}

}  // namespace

TEST(StyleContrast, EveryTextColourStandsOutFromWhatItIsDrawnOn) {
    const std::vector<Rule> rules = ParseSheet(LoadStyleSheet());
    ASSERT_GT(rules.size(), 100u);
    testsupport::TempDir docs;
    ShellWindow shell(docs.path(), "EN");
    ASSERT_TRUE(shell.FormCreate());
    TfrmMain* win = shell.window.get();
    ShowMainPage(win);
    win->show();
    win->ensurePolished();
    const std::vector<QWidget*> widgets = EveryWidget(win);

    int pairs = 0;
    QStringList low;
    const auto check = [&](const Rule& rule, const QColor& text, const QColor& ground, const QString& where) {
        ++pairs;
        const double ratio = a11y::ContrastRatio(text, ground);
        if (ratio < kMinimum)
            low << QStringLiteral("%1 { color %2 on %3%4 }: %5:1")
                       .arg(rule.selector, text.name(), ground.name(), where)
                       .arg(ratio, 0, 'f', 2);
    };
    for (const Rule& rule : rules) {
        const Compound& subject = rule.compounds.back();
        // Rows, marks and bars are drawn by their list or bar, under states the window is not in.
        if (!subject.subControl.isEmpty() && subject.subControl != QLatin1String("title")) continue;
        const Rule* varied = Varied(rules, rule);
        const std::optional<QColor> colour = rule.color ? rule.color : varied ? varied->color : std::nullopt;
        std::optional<QColor> ground = rule.background;
        if (!ground && varied && subject.subControl.isEmpty()) ground = varied->background;
        if (!colour || colour->alpha() == 0) continue;
        if (ground && ground->alpha() == 255) {
            check(rule, *colour, *ground, QString());
            continue;
        }
        if (!rule.color) continue;  // a state's background only, over what lies under it
        // No background of its own: each widget it reaches, on what is painted under its text.
        bool reached = false;
        for (QWidget* w : widgets) {
            if (!Reaches(rule, w, true)) continue;
            reached = true;
            const bool title = subject.subControl == QLatin1String("title");
            if (title && qobject_cast<QGroupBox*>(w)->title().isEmpty()) continue;
            if (!title && Winner(rules, w, [](const Rule& r) { return r.color.has_value(); }) != &rule)
                continue;
            const QColor under =
                title && rule.marginOrigin ? PaintedAt(rules, w->parentWidget()) : PaintedAt(rules, w);
            check(rule, *colour, under, QStringLiteral(" under ") + w->objectName());
        }
        if (!reached)
            if (const std::optional<QColor> named = NamedContainerBackground(rules, rule))
                check(rule, *colour, *named, QStringLiteral(" of its container"));
    }
    EXPECT_GT(pairs, 60);
    EXPECT_TRUE(low.isEmpty()) << low.join(QLatin1Char('\n')).toStdString();
}
