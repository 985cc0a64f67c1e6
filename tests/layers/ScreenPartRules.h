#pragma once
// Rules that keep a screen's parts their own, checked on the headers:
// - a bubble of the chat (TMessageRect and its kinds, messaging/ui/Umessagerect.h) keeps its state
//   private: it declares no public data member, and callers go through its setters and getters;
// - a screen made of parts only makes and wires them: it holds none of their controls. The chat screen
//   (TframeContactos, messaging/ui/Uframecontactos.h) points to no widget but its two page stacks; the
//   main window (TfrmMain, shell/Ufrmmain.h) and the new-unit wizard (TfrmNewVirtualUnit,
//   protect/ui/Ufrmnewvirtualunit.h) to none but the controls named as their own.
#include <string>
#include <vector>

namespace layers {

// A data member a class declares in its own body (not a function, a type, a using or a static).
struct DataMember {
    std::string access;  // "public", "protected" or "private"
    std::string type;    // as written, spaces folded ("QLabel*")
    std::string name;
};

// The data members of the class named className in text (C++ source), in their order; empty when the
// class is not defined there. Comments and literals are not read.
std::vector<DataMember> DataMembers(const std::string& text, const std::string& className);

// The public data members of the class, one finding each ("TMessageRect::Status: a public data
// member").
std::vector<std::string> PublicDataMembers(const std::string& text, const std::string& className);

// The members of the class whose type points to one of the widget classes named, but those named in
// own (one finding each: "TframeContactos::vsbInbox: a control of a part").
std::vector<std::string> ControlMembers(const std::string& text, const std::string& className,
                                        const std::vector<std::string>& widgetClasses,
                                        const std::vector<std::string>& own = {});

}  // namespace layers
