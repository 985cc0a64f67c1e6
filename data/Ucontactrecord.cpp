#include "data/Ucontactrecord.h"

// QImage shares pixels between copies until one is written; copy() detaches at once so that a
// record handed to another thread never shares a buffer with its source.
Contact::Contact(const Contact& o)
    : id_server(o.id_server),
      statuscon(o.statuscon),
      nick(o.nick),
      contact(o.contact),
      email(o.email),
      name(o.name),
      dna(o.dna),
      image(o.image.copy()),
      interaction(o.interaction) {}

Contact& Contact::operator=(const Contact& o) {
    if (this != &o) {
        id_server = o.id_server;
        statuscon = o.statuscon;
        nick = o.nick;
        contact = o.contact;
        email = o.email;
        name = o.name;
        dna = o.dna;
        image = o.image.copy();
        interaction = o.interaction;
    }
    return *this;
}

void FreeContact(Contact** slot) {
    if (slot == nullptr) return;
    delete *slot;
}
