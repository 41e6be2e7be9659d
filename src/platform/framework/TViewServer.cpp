/*
 * Turns parsed templates into live views. A single registry of factories maps class names and
 * signatures to constructors; BuildTree uses it to make a template line and, by recursion, the
 * lines under it. The tree is first built without peers, then added to a window or superview,
 * which creates the widgets, and DoPostCreate runs last on the finished tree. Classes must be
 * registered before a template that names them is used.
 */
#include "platform/framework/TViewServer.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TTextListView.h"

namespace {

struct Registry {
    std::map<std::string, TClassRegistry::Factory> byName;
    std::map<int32_t, TClassRegistry::Factory> bySignature;
};

// Built on first use, so a registration made during static initialisation finds the maps ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <class T> TClassRegistry::Factory MakeOf() {
    return [] { return std::unique_ptr<TView>(std::make_unique<T>()); };
}

// Makes the view of a template line and its subviews (fields read, subviews added), without
// peers; throws -108 naming the line of an unknown class.
std::unique_ptr<TView> BuildTree(const framework::TemplateView& fields) {
    std::unique_ptr<TView> view = TClassRegistry::Make(fields);
    if (!view) {
        // A line without a class name is reported by its signature in quotes.
        const std::string name = fields.className.empty()
                                     ? "'" + framework::ViewIdText(fields.signature) + "'"
                                     : fields.className;
        throw FrameworkError{-108,
                             "line " + std::to_string(fields.line) + ": unknown class " + name};
    }
    view->ReadFields(fields);
    // An unknown class further down throws out of the recursion, and the unique_ptrs free what was
    // made so far.
    for (const auto& sub : fields.subviews)
        view->AddSubView(BuildTree(sub));
    return view;
}

const framework::ViewTemplate& Template(int32_t id) {
    const framework::TemplateParse& parse = framework::LoadViewTemplate(id);
    if (!parse.result)
        throw FrameworkError{-108, "template " + std::to_string(id) + ": " + parse.error};
    return *parse.result;
}

} // namespace

// The factory is wrapped so that each view it makes carries its class name and signature. With
// signature 0 the view keeps its standard signature, and the class can be found by name alone.
void TClassRegistry::RegisterClass(const std::string& name, int32_t signature, Factory factory) {
    Registry& registry = TheRegistry();
    Factory made = factory;
    if (signature != 0)
        made = [factory, signature, name] {
            std::unique_ptr<TView> view = factory();
            if (view) {
                view->SetClassSignature(signature);
                view->SetClassName(name);
            }
            return view;
        };
    else
        made = [factory, name] {
            std::unique_ptr<TView> view = factory();
            if (view) view->SetClassName(name);
            return view;
        };
    if (!name.empty()) registry.byName[name] = made;
    if (signature != 0) registry.bySignature[signature] = made;
}

bool TClassRegistry::IsRegistered(const std::string& name) {
    return TheRegistry().byName.count(name) != 0;
}

bool TClassRegistry::IsRegisteredSignature(int32_t signature) {
    return TheRegistry().bySignature.count(signature) != 0;
}

std::unique_ptr<TView> TClassRegistry::Make(const framework::TemplateView& fields) {
    Registry& registry = TheRegistry();
    // A class name decides alone: if it is not registered the result is null, even when the line's
    // signature is.
    if (!fields.className.empty()) {
        auto it = registry.byName.find(fields.className);
        return it == registry.byName.end() ? nullptr : it->second();
    }
    auto it = registry.bySignature.find(fields.signature);
    return it == registry.bySignature.end() ? nullptr : it->second();
}

void TClassRegistry::RegisterFrameworkClasses() {
    using framework::FourChar;
    RegisterClass("TView", 0, MakeOf<TView>());
    RegisterClass("TWindow", 0, MakeOf<TWindow>());
    RegisterClass("TButton", 0, MakeOf<TButton>());
    RegisterClass("TCheckBox", 0, MakeOf<TCheckBox>());
    RegisterClass("TRadio", 0, MakeOf<TRadio>());
    RegisterClass("TStaticText", 0, MakeOf<TStaticText>());
    RegisterClass("TEditText", 0, MakeOf<TEditText>());
    RegisterClass("TPicture", 0, MakeOf<TPicture>());
    // The one class here with a signature, so a template line can give 'pctb' instead of the name.
    RegisterClass("TPictButton", FourChar("pctb"), MakeOf<TPictButton>());
    RegisterClass("TPopup", 0, MakeOf<TPopup>());
    RegisterClass("TSlider", 0, MakeOf<TSlider>());
    RegisterClass("TUpDownControl", 0, MakeOf<TUpDownControl>());
    RegisterClass("TSmallIcon", 0, MakeOf<TSmallIcon>());
    RegisterClass("TDisclosureTriangle", 0, MakeOf<TDisclosureTriangle>());
    RegisterClass("TTextListView", 0, MakeOf<TTextListView>());
    RegisterClass("TMLTEView", 0, MakeOf<TMLTEView>());
}

std::unique_ptr<TWindow> TViewServer::NewTemplateWindow(int32_t id, TEventHandler* document) {
    const framework::ViewTemplate& tpl = Template(id);
    if (!tpl.isWindow)
        throw FrameworkError{-108, "template " + std::to_string(id) + " is not a window"};
    std::unique_ptr<TWindow> window;
    const std::string className = tpl.Text("class", "TWindow");
    // A line holding just the class name lets the window go through the same registry as the
    // views.
    framework::TemplateView windowLine;
    windowLine.className = className;
    if (std::unique_ptr<TView> made = TClassRegistry::Make(windowLine)) {
        window.reset(dynamic_cast<TWindow*>(made.get()));
        // Ownership is given up after the cast succeeds; a view that is no window stays with made
        // and is deleted.
        if (window) made.release();
    }
    if (!window)
        throw FrameworkError{-108, "template " + std::to_string(id) + ": " + className +
                                       " is no window class"};
    // This makes the top-level widget, so it must come before AddSubView for the views to get
    // peers.
    window->ReadWindowFields(tpl);
    window->SetDocument(document);
    window->AddSubView(BuildTree(tpl.root));
    window->DoPostCreate(document);
    return window;
}

TView* TViewServer::NewTemplateViews(int32_t id, TView* superview, int32_t v, int32_t h,
                                     TEventHandler* document) {
    const framework::ViewTemplate& tpl = Template(id);
    std::unique_ptr<TView> root = BuildTree(tpl.root);
    const LongRect frame = root->GetFrame();
    // A root frame of {10, 20, 30, 60} with v 100 and h 5 becomes {110, 25, 130, 65}.
    root->SetFrame({frame.top + v, frame.left + h, frame.bottom + v, frame.right + h}, false);
    // Without a superview the built tree is deleted on return and the result is null.
    TView* added = superview ? superview->AddSubView(std::move(root)) : nullptr;
    if (added) added->DoPostCreate(document);
    return added;
}
