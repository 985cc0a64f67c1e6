#pragma once
// The singly linked list in which the contact-list engine keeps its records. It takes no lock of
// its own: its owner guards every use.
#include <cstdint>

#include "data/Ucontactrecord.h"

struct ContactNode {
    Contact contact;
    ContactNode* next = nullptr;
};

class LinkedList {
  public:
    LinkedList() { Init(); }
    ~LinkedList();
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    void Init() {
        count = 0;
        head = nullptr;
    }
    // Appends a copy of c at the tail.
    void Append(const Contact& c);
    int32_t Count() const { return count; }
    // The node at a zero-based index; null outside the list.
    ContactNode* Get(int32_t index) const;
    // The first node whose record has this id_server; null when none.
    ContactNode* FindById(int32_t id) const;
    // Unlinks and frees the first node with this id_server; false when none.
    bool RemoveById(int32_t id);

  private:
    int32_t count = 0;
    ContactNode* head = nullptr;
};
