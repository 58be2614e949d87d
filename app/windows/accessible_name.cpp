/*
 * Gives a control a name of the program's choosing for assistive technology, while the system goes
 * on describing everything else about it. GiveAccessibleName subclasses the control and hands the
 * subclass a heap copy of the name. When a client asks for the control's client object through
 * WM_GETOBJECT, the subclass procedure obtains the system's standard object, wraps it in a
 * NamedAccessible and returns the wrapper. The wrapper answers the name of the control itself and
 * forwards the rest. The heap copy lasts until WM_NCDESTROY; each wrapper has its own copy, and
 * counts its references as COM objects do.
 */
#include "app/windows/accessible_name.h"

// commctrl.h and oleacc.h need windows.h before them
#include <commctrl.h>
#include <oleacc.h>

#include <new>

namespace {

// The system's accessible object of a control, with the name given. Every other call goes to
// the system's object, so that roles, states, values and children stay the system's.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to inner without an AddRef; the destructor gives it back.
  // The name is copied because a client may still hold this object after the control, and the
  // string attached to it, are gone.
  NamedAccessible(IAccessible* inner, const std::wstring& name) : inner_(inner), name_(name) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // These three are answered with the wrapper itself; forwarded, they would hand the client the
    // system's object, and with it the system's name.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The window and the children are the system object's to tell.
    if (iid == __uuidof(IOleWindow) || iid == __uuidof(IEnumVARIANT)) {
      return inner_->QueryInterface(iid, object);
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object may be gone by the return.
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return inner_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Only the control itself, VT_I4 with CHILDID_SELF, gets the given name; a child element, say
    // lVal 1, keeps the name that the system's object has for it.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return inner_->get_accName(child, name);
    if (!name) return E_POINTER;
    *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    // The BSTR is a fresh copy that the caller frees. A null from the allocation means that memory
    // ran out, as an empty name still yields a string.
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return inner_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    // name_ is not touched here, so get_accName goes on answering the name given at construction.
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can only live on the heap and end through Release.
  ~NamedAccessible() { inner_->Release(); }

  IAccessible* inner_;
  std::wstring name_;
  // Starts at 1, the creator's own reference, which AnswerAccessibleObject drops once
  // LresultFromObject has returned.
  LONG references_ = 1;
};

LRESULT CALLBACK AnswerAccessibleObject(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  const auto* name = reinterpret_cast<const std::wstring*>(data);
  // Only the low 32 bits are compared: OBJID_CLIENT is negative as a signed number, and a 64-bit
  // lParam may carry it with or without sign extension.
  if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    IAccessible* system = nullptr;
    // The system's object for the control; it asks the control nothing through WM_GETOBJECT.
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&system)))) {
      auto* named = new (std::nothrow) NamedAccessible(system, *name);
      if (!named) {
        // No wrapper has taken over the reference, so it is released here.
        system->Release();
        return DefSubclassProc(control, message, wParam, lParam);
      }
      const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
      // If LresultFromObject failed, this takes the count from 1 to 0, which also releases the
      // system's object; otherwise the references it took keep the wrapper alive for the client.
      named->Release();
      // A failure comes back as an HRESULT error code; the message then goes on to the control's
      // own handling below.
      if (SUCCEEDED(result)) return result;
    }
  }
  if (message == WM_NCDESTROY) {
    // The procedure and the id 0 must match those given to SetWindowSubclass. The subclass goes
    // before its string does, so no later message can reach a deleted name.
    RemoveWindowSubclass(control, &AnswerAccessibleObject, 0);
    delete name;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void GiveAccessibleName(HWND control, const std::wstring& name) {
  // The subclass owns this copy, so the caller's string need not outlive the call.
  // SetWindowSubclass works only on the thread that owns the control.
  SetWindowSubclass(control, &AnswerAccessibleObject, 0,
                    reinterpret_cast<DWORD_PTR>(new std::wstring(name)));
}
