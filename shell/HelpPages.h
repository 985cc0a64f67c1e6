#pragma once
// The help pages shipped with the program (frequently asked questions, privacy), one file per
// language in a "help" folder beside the program, or in share/velmorant/help beside its bin folder
// once installed.
#include <QString>

namespace helppages {

enum class Page { kFaqs, kPrivacy };

// The local file URL of the page in the language's version, else the English one; "" when neither
// is found. programDir "" means the running program's folder.
QString PageUrl(Page page, const QString& language, const QString& programDir = QString());

}  // namespace helppages
