#include "messaging/Ulinkedlist.h"

#include <memory>

LinkedList::~LinkedList() {
    while (head != nullptr) {
        ContactNode* next = head->next;
        delete head;
        head = next;
    }
}

void LinkedList::Append(const Contact& c) {
    auto node = std::make_unique<ContactNode>();
    node->contact = c;
    ContactNode** slot = &head;
    while (*slot != nullptr) slot = &(*slot)->next;
    *slot = node.release();
    ++count;
}

ContactNode* LinkedList::Get(int32_t index) const {
    if (index < 0) return nullptr;
    ContactNode* n = head;
    for (int32_t i = 0; n != nullptr && i < index; ++i) n = n->next;
    return n;
}

ContactNode* LinkedList::FindById(int32_t id) const {
    for (ContactNode* n = head; n != nullptr; n = n->next)
        if (n->contact.id_server == id) return n;
    return nullptr;
}

bool LinkedList::RemoveById(int32_t id) {
    for (ContactNode** slot = &head; *slot != nullptr; slot = &(*slot)->next) {
        if ((*slot)->contact.id_server != id) continue;
        ContactNode* gone = *slot;
        *slot = gone->next;
        delete gone;
        --count;
        return true;
    }
    return false;
}
