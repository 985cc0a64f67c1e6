#pragma once
// The contact record that messaging keeps per contact and the data module fills from the contacts
// table. It is a value: a copy carries its own picture, so threads never share one.
#include <QImage>
#include <QString>
#include <cstdint>

#include "cipher/Dna.h"

struct Contact {
    int32_t id_server = -1;  // the contact's id on the service; -1 in an empty record
    int32_t statuscon = -1;  // relation status as the service gives it; -1 in an empty record
    QString nick;            // user name: lookup key and receiver of messages
    QString contact;         // the same name as the contacts table holds it
    QString email;
    QString name;              // display name
    DNA dna = dna::Zero();     // all zero while the record holds no key
    QImage image;              // width 0: no picture fetched yet
    double interaction = 0.0;  // day-count date-time; orders the contact list, newest first

    Contact() = default;
    Contact(const Contact& o);
    Contact& operator=(const Contact& o);
    Contact(Contact&&) noexcept = default;
    Contact& operator=(Contact&&) noexcept = default;
    ~Contact() = default;
};

// Frees a heap record held in *slot; a null slot or null record is left alone. The slot itself is
// not cleared.
void FreeContact(Contact** slot);
