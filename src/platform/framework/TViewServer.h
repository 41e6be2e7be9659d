#pragma once
// Making windows and views from templates. Classes are registered by name, by signature or
// both, each with a factory (a default construction); a template line names its class either
// way. A view is made by its factory, reads its template fields, joins its superview, and when
// the whole tree is made every view gets DoPostCreate, depth first.

#include "platform/framework/TWindow.h"
#include "platform/framework/ViewTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class TClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<TView>()>;

    // Registers (or replaces) a class under its name and, when not 0, its signature. A class
    // registered with a signature gives that signature to the views it makes.
    static void RegisterClass(const std::string& name, int32_t signature, Factory factory);
    static bool IsRegistered(const std::string& name);
    static bool IsRegisteredSignature(int32_t signature);
    // A view of that template line's class, or null when the class is unknown.
    static std::unique_ptr<TView> Make(const framework::TemplateView& fields);
    // The framework's own classes (TView, TWindow, TButton, TCheckBox, TRadio, TStaticText,
    // TEditText, TPicture, TPictButton, TPopup, TSlider, TUpDownControl, TSmallIcon,
    // TDisclosureTriangle, TTextListView, TMLTEView); done once, before any template is used.
    static void RegisterFrameworkClasses();
};

class TViewServer {
public:
    // The window of template id with its views, for the document (which becomes the window's
    // next handler; the application without one). Throws FrameworkError{-108, <reason>} when
    // the template is missing or malformed or names an unknown class.
    static std::unique_ptr<TWindow> NewTemplateWindow(int32_t id, TEventHandler* document);
    // The views of template id placed in superview at location (v, h) added to their frame.
    static TView* NewTemplateViews(int32_t id, TView* superview, int32_t v, int32_t h,
                                   TEventHandler* document);
};
