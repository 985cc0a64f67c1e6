#include "tests/protect/ui/ScreenFixture.h"

#include <QCoreApplication>
#include <cstring>

#include "data/Udatamodule.h"
#include "protect/ui/Uframesteganography.h"
#include "tests/support/PumpUntil.h"
#include "ui/Ulang.h"

void ScreenFixture::SetUp() {
    w = std::make_unique<ShellWindow>(docs.path(), "EN");
    ASSERT_TRUE(w->window->FormCreate());
    win()->show();
    lang::SetActiveLanguage("EN");

    GenerateDNA(&ownDna);
    ::CurrentUser rec;
    rec.id_user = 5;
    rec.username = "ana";
    rec.email = "ana@example.org";
    rec.showname = "Ana";
    const std::vector<uint8_t> key(64, 7);
    // A window opened again over the same documents folder finds the user there already.
    if (!::data->IsUserInDb("ana")) {
        ASSERT_TRUE(::data->InsertUserInDb(rec, key, key, dna::ToBytes(ownDna)));
    }
    ASSERT_TRUE(::data->LoadUserFromDb("ana", "pw"));
    // The logged-in look without the rest of the log-in (the chat engine has no part here).
    win()->tcProgramModules->setCurrentWidget(win()->tiModuleMain);
    const QString me = lang::Translate(":me:") + " (ana)";
    win()->frameEncDec->rbYo->setText(me);
    win()->frameSteganography->rbYo->setText(me);
    win()->lblUsername->setText("Ana");
    win()->lyUser->setFixedWidth(win()->lblUsername->sizeHint().width() + win()->crcUserPhoto->width() + 6);
    // The layouts take the new texts before anything is looked at.
    testsupport::PumpFor(std::chrono::milliseconds(50));

    if (!scripted) scripted = std::make_unique<dialogs::ScriptedAnswers>();
    scripted->AnswerFilesWith([this](const dialogs::Request& r) {
        if (r.kind == dialogs::Kind::kFolder) {
            if (folderAnswers.empty()) return QStringList();
            const QString a = folderAnswers.front();
            folderAnswers.pop_front();
            return a.isEmpty() ? QStringList() : QStringList{a};
        }
        dialogRequests.push_back(r);
        if (dialogAnswers.empty()) return QStringList();
        QStringList a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
    });
}

void ScreenFixture::TearDown() {
    w.reset();
    scripted.reset();
}

QString ScreenFixture::TakeMessage() {
    if (!win()->rctGeneralMessage->isVisible()) return QString();
    const QString text = win()->lblPublicMessage->text();
    win()->btnCloseOwnMessageClick();
    return text;
}

QString ScreenFixture::T(const char* key) {
    return lang::Translate(key);
}

std::filesystem::path ScreenFixture::MakeFile(const std::filesystem::path& p, size_t n, uint32_t seed) {
    std::filesystem::create_directories(p.parent_path());
    testsupport::WriteFile(p, testsupport::PatternBytes(n, seed));
    return p;
}

std::filesystem::path ScreenFixture::MakeDnaFile(const std::filesystem::path& p, size_t recordBytes,
                                                 const DNA& key, uint8_t headerFill, size_t extra) {
    std::vector<uint8_t> bytes(64, headerFill);
    const auto record = dna::ToBytes(key);
    bytes.insert(bytes.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(recordBytes));
    bytes.insert(bytes.end(), extra, 0xAB);
    testsupport::WriteFile(p, bytes);
    return p;
}
