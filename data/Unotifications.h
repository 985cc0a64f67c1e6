#pragma once
// One record per service notification (typing notice, delivered and read marks, contact accepted or
// deleted). Each record reads its own "Data" object in its constructor, so a record that exists holds
// valid values and data that cannot be read never becomes a record.
#include <QString>
#include <cstdint>
#include <stdexcept>

// Raised by the constructors with exactly one of "Invalid JSON", "Unable to parse JSON" and
// "Invalid data in JSON".
class NotificationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BaseNotification {
  public:
    BaseNotification(const BaseNotification&) = delete;
    BaseNotification& operator=(const BaseNotification&) = delete;
    virtual ~BaseNotification() = default;

    int GetType() const { return TypeCode; }

    int64_t NotificationId;  // the item's "ID" on the service (acknowledged), never the data's "ID"
    int32_t TypeCode;        // equals the item's "Type"
    int32_t Reserved = 0;
    QString Data;  // the item's "Data" object as JSON text

  protected:
    BaseNotification(int64_t notificationId, int32_t typeCode, QString data)
        : NotificationId(notificationId), TypeCode(typeCode), Data(std::move(data)) {}
    virtual void Parse() = 0;
};

class ImWritingNotification final : public BaseNotification {
  public:
    static constexpr int32_t kType = 1;
    ImWritingNotification(int64_t notificationId, QString data);

    QString ContactName;  // the user name of the contact who is typing
    double Date = 0.0;    // local day-count date-time

  protected:
    void Parse() override;
};

// The four kinds below carry one id in their data: a sent message's server id for the two message
// marks, a contact's id for the two contact events.
class MessageDeliveredNotification final : public BaseNotification {
  public:
    static constexpr int32_t kType = 2;
    MessageDeliveredNotification(int64_t notificationId, QString data);

    int64_t Id = 0;

  protected:
    void Parse() override;
};

class MessageReadedNotification final : public BaseNotification {
  public:
    static constexpr int32_t kType = 3;
    MessageReadedNotification(int64_t notificationId, QString data);

    int64_t Id = 0;

  protected:
    void Parse() override;
};

class AcceptContactNotification final : public BaseNotification {
  public:
    static constexpr int32_t kType = 5;
    AcceptContactNotification(int64_t notificationId, QString data);

    int64_t Id = 0;

  protected:
    void Parse() override;
};

class DeleteContactNotification final : public BaseNotification {
  public:
    static constexpr int32_t kType = 6;
    DeleteContactNotification(int64_t notificationId, QString data);

    int64_t Id = 0;

  protected:
    void Parse() override;
};
