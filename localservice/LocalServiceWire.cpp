// The shape of every request as the client must send it: the path, a JSON content type, a flat
// object with exactly the method's keys, all strings, and the values the protocol fixes. A request
// that differs in any of these is refused before its handler runs, so a client fault on the wire
// shows up as a refusal in the tests rather than passing unnoticed.
#include "localservice/LocalServiceWire.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace localservice {
namespace {

const std::map<std::string, std::vector<const char*>>& Shapes() {
    static const std::map<std::string, std::vector<const char*>> shapes = {
        {"RegisterUser", {"Usuario", "Nombre", "Email", "Clave", "Imagen", "Pub", "Prv", "DNA"}},
        {"SendValidationCode", {"Email"}},
        {"ValidateCode", {"Email", "Code"}},
        {"UserExists", {"Usuario"}},
        {"StartSession", {"Usuario", "Clave", "HWID", "Plataforma"}},
        {"GetOwnData", {"Usuario", "Token"}},
        {"GetOwnKeys", {"Usuario", "Token"}},
        {"GetUserPub", {"User", "Owner", "Token"}},
        {"AddContact", {"Usuario", "Contacto", "Token", "DNA"}},
        {"AcceptContact", {"Usuario", "Contacto", "Token"}},
        {"GetContactDNA", {"Usuario", "Token", "Contacto"}},
        {"GetContacts", {"Usuario", "Token"}},
        {"DeleteContact", {"Usuario", "Contacto", "Token"}},
        {"MessagesReceived", {"Usuario", "Token", "Mensajes"}},
        {"GetPendingContacts", {"Usuario", "Token"}},
        {"GetContactData", {"Usuario", "Token", "Contacto"}},
        {"GetStatusContacts", {"Usuario", "Token"}},
        {"InviteUser", {"User", "Token", "Email"}},
        {"SendMessage", {"Usuario", "Contacto", "Token", "Content"}},
        {"GetPendingMessages", {"Usuario", "Token"}},
        {"GetMessages", {"Usuario", "Token", "ID", "Contacto"}},
        {"MarkMessageAsReaded", {"User", "Token", "IDS"}},
        {"ImWritting", {"User", "Token", "Contact"}},
        {"GetPendingNotifications", {"User", "Token"}},
        {"MarkNotificationAsReceived", {"User", "Token", "IDS"}},
        {"ChangeProfileData", {"Usuario", "Token", "Foto"}},
        {"ServerStatus", {}},
        {"ReserveSend", {"User", "Contact", "Size", "Token", "Type", "FileName"}},
        {"ReserveFile", {"User", "Token", "ID"}},
    };
    return shapes;
}

bool Matches(const char* pattern, const QString& text) {
    const QRegularExpression re(QString::fromLatin1(pattern));
    return re.match(text).hasMatch();
}

// The decoded bytes of a Base64 text start with the given signature.
bool Base64Starts(const QString& text, const QByteArray& signature) {
    const auto bytes =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return bytes && (*bytes).startsWith(signature);
}

bool JsonContentType(const std::string& contentType) {
    const QString type = QString::fromStdString(contentType).trimmed().toLower();
    const QStringList parts = type.split(';');
    if (parts[0].trimmed() != "application/json") return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString param = parts[i].trimmed();
        if (param.startsWith("charset=") && param != "charset=utf-8") return false;
    }
    return true;
}

// Values the protocol fixes, by method and key; "" when the value is right.
std::string ValueRefusal(const std::string& method, const QString& key, const QString& value) {
    static const QByteArray kJpeg("\xFF\xD8\xFF", 3);
    static const QByteArray kPng("\x89PNG\r\n\x1A\n", 8);
    if (key == "Plataforma" && value != "windows") return "\"Plataforma\" is not \"windows\"";
    if (key == "Clave" && !Matches("^[0-9a-f]{128}$", value))
        return "\"Clave\" is not a SHA-512 digest in lower-case hexadecimal";
    if (method == "ReserveSend" && key == "Type" && value != "0") return "\"Type\" is not \"0\"";
    if (method == "ReserveSend" && key == "Size" && !Matches("^(0|[1-9][0-9]*)$", value))
        return "\"Size\" is not a decimal count";
    if (method == "RegisterUser" && key == "Imagen" && !Base64Starts(value, kJpeg))
        return "\"Imagen\" is not a JPEG picture in Base64";
    if (method == "ChangeProfileData" && key == "Foto" && !Base64Starts(value, kPng))
        return "\"Foto\" is not a PNG picture in Base64";
    if (method == "GetStatusContacts" && key == "Usuario" && Matches("[a-z]", value))
        return "\"Usuario\" of GetStatusContacts is not upper-cased";
    if (key == "ID" && !Matches("^-?(0|[1-9][0-9]*)$", value)) return "\"ID\" is not a decimal integer";
    if ((key == "Mensajes" || key == "IDS") && !Matches("^-?[0-9]+(,-?[0-9]+)*$", value))
        return (QStringLiteral("\"") + key + "\" is not a list of decimal ids joined by commas")
            .toStdString();
    return {};
}

}  // namespace

bool HasWireShape(const std::string& method) {
    return Shapes().count(method) != 0;
}

std::string WireRefusal(const std::string& method, const std::string& path, const std::string& contentType,
                        bool isJsonObject, const QJsonObject& body) {
    const auto shape = Shapes().find(method);
    if (shape == Shapes().end()) return {};
    if (path != "/" + method) return "path \"" + path + "\" is not \"/" + method + "\"";
    if (!JsonContentType(contentType)) return "content type \"" + contentType + "\" is not JSON in UTF-8";
    if (!isJsonObject) return "the body is not a JSON object";
    for (const char* key : shape->second)
        if (!body.contains(QLatin1String(key))) return std::string("\"") + key + "\" is missing";
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string key = it.key().toStdString();
        bool known = false;
        for (const char* k : shape->second) known = known || key == k;
        if (!known) return "\"" + key + "\" is not a key of " + method;
        if (!it.value().isString()) return "\"" + key + "\" is not a string";
        std::string refusal = ValueRefusal(method, it.key(), it.value().toString());
        if (!refusal.empty()) return refusal;
    }
    return {};
}

QString GmtNow() {
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss") + " GMT";
}

}  // namespace localservice
