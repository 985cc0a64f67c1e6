#include "ui/Ulang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTranslator>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace lang {
namespace {

// Every table entry lives in this one context; the source text is the key.
constexpr char kContext[] = "Velmorant";

struct Tables {
    QHash<QString, std::shared_ptr<QTranslator>> loaded;
    std::shared_ptr<QTranslator> active;
    QString activeCode;
    std::shared_ptr<QTranslator> toolkit;  // the toolkit's own texts, installed in the application
};

Tables& State() {
    static Tables tables;
    return tables;
}

std::shared_ptr<QTranslator> Load(const QString& code) {
    Tables& t = State();
    if (auto it = t.loaded.find(code); it != t.loaded.end()) return it.value();
    if (!Codes().contains(code)) return nullptr;
    auto tr = std::make_shared<QTranslator>();
    if (!tr->load(QStringLiteral(":/lang/velmorant_%1.qm").arg(code))) return nullptr;
    t.loaded.insert(code, tr);
    return tr;
}

// The toolkit's own words in its standard dialogs ("Look in:", "Cancel", ...) come from its tables,
// where it has one for the language; otherwise they stay English.
void InstallToolkitTexts(const QString& code) {
    static const QHash<QString, QString> locales{{"ES", "es"},    {"FR", "fr"}, {"GR", "de"},
                                                 {"JP", "ja"},    {"KR", "ko"}, {"MD", "zh_CN"},
                                                 {"PR", "pt_BR"}, {"RU", "ru"}};
    Tables& t = State();
    if (t.toolkit) {
        QCoreApplication::removeTranslator(t.toolkit.get());
        t.toolkit.reset();
    }
    const QString locale = locales.value(code);
    if (locale.isEmpty() || QCoreApplication::instance() == nullptr) return;
    auto tr = std::make_shared<QTranslator>();
    if (!tr->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(tr.get());
    t.toolkit = std::move(tr);
}

void ApplyText(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setPlaceholderText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    } else {
        w->setWindowTitle(text);
    }
}

void Retranslate(QWidget* w) {
    const QVariant key = w->property("langKey");
    if (key.isValid()) ApplyText(w, Translate(key.toString()) + w->property("langSuffix").toString());
    const QVariant name = w->property("langNameKey");
    if (name.isValid()) {
        // A control heard with its group ("File's owner: ...") keeps the group's name before its own.
        const QVariant group = w->property("langNameGroupKey");
        const QString prefix =
            group.isValid() ? Translate(group.toString()) + QStringLiteral(": ") : QString();
        w->setAccessibleName(prefix + Translate(name.toString()) + w->property("langNameSuffix").toString());
    }
    const QVariant hint = w->property("langHintKey");
    if (hint.isValid()) w->setToolTip(Translate(hint.toString()));
    const QVariant tabs = w->property("langTabKeys");
    if (auto* tabWidget = qobject_cast<QTabWidget*>(w); tabWidget != nullptr && tabs.isValid()) {
        const QStringList keys = tabs.toStringList();
        for (int i = 0; i < keys.size() && i < tabWidget->count(); ++i)
            tabWidget->setTabText(i, Translate(keys[i]));
    }
}

}  // namespace

const QStringList& Codes() {
    static const QStringList codes{"EN", "ES", "FR", "GR", "ID", "JP", "KR", "MD", "PR", "RU", "SC"};
    return codes;
}

QString DisplayName(const QString& code) {
    static const QHash<QString, QString> names{
        {"EN", "English"},   {"ES", "Español"}, {"FR", "français"}, {"GR", "Deutsch"},
        {"ID", "हिन्दी"},     {"JP", "日本語"},  {"KR", "한국어"},   {"MD", "简体中文"},
        {"PR", "Português"}, {"RU", "русский"}, {"SC", "Svenska"},
    };
    return names.value(code);
}

bool SetActiveLanguage(const QString& code) {
    auto tr = Load(code);
    if (!tr) return false;
    State().active = tr;
    State().activeCode = code;
    InstallToolkitTexts(code);
    RetranslateAll();
    return true;
}

QString ActiveLanguage() {
    return State().activeCode;
}

QString Translate(const QString& key) {
    const auto& active = State().active;
    if (!active) return key;
    const QString text = active->translate(kContext, key.toUtf8().constData());
    return text.isEmpty() ? key : text;
}

QString Lookup(const QString& code, const QString& key) {
    auto tr = Load(code);
    return tr ? tr->translate(kContext, key.toUtf8().constData()) : QString();
}

void SetLangText(QWidget* widget, const QString& key, const QString& suffix) {
    widget->setProperty("langKey", key);
    widget->setProperty("langSuffix", suffix.isEmpty() ? QVariant() : QVariant(suffix));
    ApplyText(widget, Translate(key) + suffix);
}

void SetLangHint(QWidget* widget, const QString& key) {
    widget->setProperty("langHintKey", key);
    widget->setToolTip(Translate(key));
}

void SetLangName(QWidget* widget, const QString& key, const QString& suffix) {
    widget->setProperty("langNameKey", key);
    widget->setProperty("langNameSuffix", suffix.isEmpty() ? QVariant() : QVariant(suffix));
    widget->setAccessibleName(Translate(key) + suffix);
}

void SetLangTabs(QTabWidget* tabs, const QStringList& keys) {
    tabs->setProperty("langTabKeys", keys);
    Retranslate(tabs);
}

void RetranslateAll() {
    if (QApplication::instance() == nullptr) return;
    for (QWidget* w : QApplication::allWidgets()) Retranslate(w);
}

}  // namespace lang
