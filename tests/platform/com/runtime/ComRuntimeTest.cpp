// The COM runtime: GUID texts, per-thread initialisation, the class registry and the
// automation value.
#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/OleApartment.h"

namespace {

using platform::com::ClassRegistry;

// Its text form, checked in the GuidText test, is the braced upper-case string there; the fixture
// registers it under the ProgID used throughout.
const CLSID kTestClass = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
// Used both as an interface the counted object refuses and as a non-null starting value that a
// failed lookup must overwrite.
const IID kOtherInterface = {0x0BADF00D, 0x0001, 0x0002, {0, 0, 0, 0, 0, 0, 0, 1}};

// A dispatch object that counts its live instances.
class CountedObject final : public IDispatch {
 public:
  // Rises in the constructor and falls in the destructor, so TearDown can demand 0 to prove that
  // every reference a test took was given back.
  static std::atomic<int> live;

  // The reference count starts at 1, so the creator owns one reference and must release it.
  CountedObject() { ++live; }
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Only IUnknown and IDispatch are answered; anything else nulls the out pointer, as the
    // E_NOINTERFACE case in CreatesRegisteredClassesOnly expects.
    if (riid != IID_IUnknown && riid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  // The destructor is private, so the count reaching 0 here is the only way an instance is
  // destroyed.
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  ~CountedObject() { --live; }
  std::atomic<ULONG> references_{1};
};
std::atomic<int> CountedObject::live{0};

// QueryInterface adds a reference on success, and Release then drops the creation reference: the
// caller is left with exactly one. On failure that Release is the last one and deletes the object,
// so a refused interface leaks nothing.
HRESULT CreateCounted(REFIID riid, void** object) {
  auto* created = new CountedObject();
  const HRESULT hr = created->QueryInterface(riid, object);
  created->Release();
  return hr;
}

// Registers the test class for one test and initialises COM on the test's thread.
class ComRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp stops the test body from running if the class cannot be registered.
    ASSERT_TRUE(ClassRegistry::Register(kTestClass, L"Patrol.TestObject", CreateCounted));
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
  }
  void TearDown() override {
    // COM is uninitialised before the class is unregistered, the reverse of SetUp's order; the
    // live count is checked last, once both are done.
    CoUninitialize();
    ClassRegistry::Unregister(kTestClass);
    EXPECT_EQ(CountedObject::live.load(), 0);
  }
};

TEST(GuidText, RoundTripsAndRefusesMalformedText) {
  // 38 characters of braced GUID text plus the terminator.
  wchar_t text[39] = {};
  ASSERT_EQ(StringFromGUID2(kTestClass, text, 39), 39);
  EXPECT_STREQ(text, L"{12345678-9ABC-DEF0-0123-456789ABCDEF}");
  // One element short leaves no room for the terminator, so the call must return 0 instead of
  // writing a truncated text.
  EXPECT_EQ(StringFromGUID2(kTestClass, text, 38), 0) << "no room for the terminator";

  struct Case {
    const wchar_t* text;
    bool parses;
  } cases[] = {
      {L"{12345678-9ABC-DEF0-0123-456789ABCDEF}", true},
      {L"{12345678-9abc-def0-0123-456789abcdef}", true},
      {L"12345678-9ABC-DEF0-0123-456789ABCDEF", false},
      {L"{12345678-9ABC-DEF0-0123-456789ABCDE}", false},
      {L"{12345678-9ABC-DEF0-0123-456789ABCDEG}", false},
      {L"{12345678+9ABC-DEF0-0123-456789ABCDEF}", false},
      {L"", false},
  };
  // The cases in order: lower-case hex is accepted; the text is refused without braces, with one
  // digit short, with a non-hex digit, with a wrong separator, and when it is empty.
  for (const Case& c : cases) {
    CLSID clsid{};
    const HRESULT hr = CLSIDFromString(c.text, &clsid);
    EXPECT_EQ(hr, c.parses ? NOERROR : CO_E_CLASSSTRING) << c.text;
    EXPECT_EQ(clsid == kTestClass, c.parses) << c.text;
  }
}

TEST_F(ComRuntimeTest, ProgIdsFindTheirClassIgnoringAsciiCase) {
  struct Case {
    const wchar_t* progId;
    HRESULT expected;
  } cases[] = {
      {L"Patrol.TestObject", S_OK},
      {L"patrol.testobject", S_OK},
      {L"Patrol.Other", CO_E_CLASSSTRING},
      {L"", CO_E_CLASSSTRING},
  };
  for (const Case& c : cases) {
    // Starting from a non-null GUID shows that a failed lookup writes GUID_NULL instead of leaving
    // the old value.
    CLSID clsid = kOtherInterface;
    EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), c.expected) << c.progId;
    EXPECT_EQ(clsid, SUCCEEDED(c.expected) ? kTestClass : GUID_NULL) << c.progId;
  }
  CLSID clsid{};
  // CLSIDFromString falls back to the ProgID table when the text is not a braced GUID.
  EXPECT_EQ(CLSIDFromString(L"Patrol.TestObject", &clsid), NOERROR) << "a ProgID is a class string too";
  EXPECT_EQ(clsid, kTestClass);
}

TEST_F(ComRuntimeTest, CreatesRegisteredClassesOnly) {
  // A class that is never registered.
  const CLSID unknown = {0xFFFFFFFF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  // A non-null outer object, used only to ask for aggregation; it is released after the loop so
  // that TearDown's live count comes out 0.
  CountedObject* outer = new CountedObject();
  struct Case {
    const char* what;
    const CLSID* clsid;
    IUnknown* outer;
    const IID* iid;
    HRESULT expected;
  } cases[] = {
      {"registered, IDispatch", &kTestClass, nullptr, &IID_IDispatch, S_OK},
      {"registered, IUnknown", &kTestClass, nullptr, &IID_IUnknown, S_OK},
      {"an interface the class refuses", &kTestClass, nullptr, &kOtherInterface, E_NOINTERFACE},
      {"an unknown class", &unknown, nullptr, &IID_IDispatch, REGDB_E_CLASSNOTREG},
      {"aggregation", &kTestClass, outer, &IID_IDispatch, CLASS_E_NOAGGREGATION},
  };
  for (const Case& c : cases) {
    // A non-null sentinel, so each failing case must write nullptr into the out pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(*c.clsid, c.outer, CLSCTX_ALL, *c.iid, &object), c.expected) << c.what;
    EXPECT_EQ(object != nullptr, SUCCEEDED(c.expected)) << c.what;
    if (object) static_cast<IUnknown*>(object)->Release();
  }
  // A null out pointer is refused with E_POINTER before any object is made.
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, nullptr), E_POINTER);
  outer->Release();
}

TEST_F(ComRuntimeTest, AnUnregisteredClassIsMissingUntilRegisteredAgain) {
  ASSERT_TRUE(ClassRegistry::Unregister(kTestClass));
  // A second Unregister of the same class reports false.
  EXPECT_FALSE(ClassRegistry::Unregister(kTestClass));
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, &object), REGDB_E_CLASSNOTREG);
  CLSID clsid{};
  // Unregistering also removes the ProgID, so the name lookup fails along with creation.
  EXPECT_EQ(CLSIDFromProgID(L"Patrol.TestObject", &clsid), CO_E_CLASSSTRING);

  // Registering again restores both paths. TearDown's own Unregister then removes it, and its
  // result is not checked.
  ASSERT_TRUE(ClassRegistry::Register(kTestClass, L"Patrol.TestObject", CreateCounted));
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, &object), S_OK);
  static_cast<IDispatch*>(object)->Release();
}

// A plain TEST, with no fixture, so this thread starts uninitialised.
TEST(Apartment, CountsInitialisationsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A repeat call in the same mode gives S_FALSE and still adds to the count; the mode change and
  // the non-null reserved argument below add nothing, which leaves 2.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE) << "not counted";
  EXPECT_EQ(CoInitialize(reinterpret_cast<LPVOID>(1)), E_INVALIDARG);
  EXPECT_EQ(platform::com::ThreadInitCount(), 2);

  // The count is per thread: a new thread sees 0 and may pick the multithreaded mode that was
  // refused on this thread.
  std::thread other([] {
    EXPECT_EQ(platform::com::ThreadInitCount(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  });
  other.join();

  CoUninitialize();
  CoUninitialize();
  // Only two initialisations were counted, so this third call finds the count at 0 and leaves it
  // there.
  CoUninitialize();  // one too many changes nothing
  EXPECT_EQ(platform::com::ThreadInitCount(), 0);
  EXPECT_EQ(CoInitialize(nullptr), S_OK) << "the next initialisation is a first one again";
  CoUninitialize();
}

TEST(Apartment, CreationNeedsAnInitialisedThread) {
  // The class is registered first, so the failure below can only come from this thread never
  // having initialised COM; the empty ProgID is accepted.
  ASSERT_TRUE(ClassRegistry::Register(kTestClass, L"", CreateCounted));
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, &object), CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  ClassRegistry::Unregister(kTestClass);
}

TEST_F(ComRuntimeTest, VariantClearGivesBackWhatTheVariantHolds) {
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  // VariantClear must free this string, as the variant owns it.
  text.bstrVal = SysAllocString(L"巡更");
  EXPECT_EQ(VariantClear(&text), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);

  VARIANT object;
  VariantInit(&object);
  // The creation reference goes into the variant, which makes it the only owner.
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object.pdispVal)),
            S_OK);
  object.vt = VT_DISPATCH;
  EXPECT_EQ(CountedObject::live.load(), 1);
  EXPECT_EQ(VariantClear(&object), S_OK);
  EXPECT_EQ(CountedObject::live.load(), 0) << "the variant's reference was the last one";

  VARIANT strange;
  VariantInit(&strange);
  // A type value VariantClear does not accept; a refusal must leave vt as it was.
  strange.vt = 0x4000;
  EXPECT_EQ(VariantClear(&strange), DISP_E_BADVARTYPE);
  EXPECT_EQ(strange.vt, 0x4000);
}

TEST_F(ComRuntimeTest, VariantCopyGivesTheCopyItsOwnTextAndReference) {
  IDispatch* object = nullptr;
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
  struct Case {
    const char* what;
    VARIANT source;
  };
  // Six cases: empty, bool, i4, a string, and one object held as dispatch and as unknown.
  std::vector<Case> cases(6);
  for (Case& c : cases) VariantInit(&c.source);
  cases[0].what = "empty";
  cases[1].what = "bool";
  cases[1].source.vt = VT_BOOL;
  cases[1].source.boolVal = VARIANT_TRUE;
  cases[2].what = "i4";
  cases[2].source.vt = VT_I4;
  cases[2].source.lVal = -42;
  cases[3].what = "text";
  cases[3].source.vt = VT_BSTR;
  // Three characters with an embedded null, so a copy that stopped at the first null would show up
  // in the length check.
  cases[3].source.bstrVal = SysAllocStringLen(L"a\0巡", 3);
  cases[4].what = "dispatch";
  cases[4].source.vt = VT_DISPATCH;
  cases[4].source.pdispVal = object;
  // Each variant holding the object owns a reference of its own, and clearing the source at the
  // end of the loop gives it back.
  object->AddRef();
  cases[5].what = "unknown";
  cases[5].source.vt = VT_UNKNOWN;
  cases[5].source.punkVal = object;
  object->AddRef();

  for (Case& c : cases) {
    VARIANT copy;
    VariantInit(&copy);
    // The destination already owns a string, so every copy has to replace a value that needs
    // freeing.
    copy.vt = VT_BSTR;
    copy.bstrVal = SysAllocString(L"given back by the copy");
    ASSERT_EQ(VariantCopy(&copy, &c.source), S_OK) << c.what;
    EXPECT_EQ(copy.vt, c.source.vt) << c.what;
    if (c.source.vt == VT_BSTR) {
      EXPECT_NE(copy.bstrVal, c.source.bstrVal) << "a text of its own";
      EXPECT_EQ(SysStringLen(copy.bstrVal), 3u);
      EXPECT_EQ(std::wstring(copy.bstrVal, 3), std::wstring(L"a\0巡", 3));
    } else {
      // llVal spans the widest member of the union, so comparing it covers bool, i4 and the
      // pointer cases in one check.
      EXPECT_EQ(copy.llVal, c.source.llVal) << c.what;
    }
    EXPECT_EQ(VariantClear(&copy), S_OK) << c.what;
    EXPECT_EQ(copy.vt, VT_EMPTY) << c.what;
    EXPECT_EQ(VariantClear(&c.source), S_OK) << c.what;
  }
  // Only the reference from CoCreateInstance is left; the copies and the sources have each
  // released theirs.
  EXPECT_EQ(CountedObject::live.load(), 1) << "both copies gave their reference back";
  object->Release();

  VARIANT strange;
  VariantInit(&strange);
  strange.vt = 0x4000;
  VARIANT kept;
  VariantInit(&kept);
  kept.vt = VT_I4;
  kept.lVal = 7;
  EXPECT_EQ(VariantCopy(&kept, &strange), DISP_E_BADVARTYPE);
  EXPECT_EQ(kept.vt, VT_I4) << "a refused copy leaves the destination alone";
  // Copying a variant onto itself succeeds and keeps the value.
  EXPECT_EQ(VariantCopy(&kept, &kept), S_OK);
  EXPECT_EQ(kept.lVal, 7);
}

// OLE initialisation shares the per-thread count with CoInitialize; the calls are undone in
// reverse order, bringing the count back to 0.
TEST(OleApartment, OleInitialisationIsCountedWithComs) {
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "the same single-threaded apartment";
  EXPECT_EQ(platform::com::ThreadInitCount(), 2);
  CoUninitialize();
  OleUninitialize();
  EXPECT_EQ(platform::com::ThreadInitCount(), 0);

  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  EXPECT_EQ(OleInitialize(nullptr), RPC_E_CHANGED_MODE) << "OLE needs a single-threaded apartment";
  CoUninitialize();

  CountedObject* object = new CountedObject();
  // Locking and then unlocking the running object succeed, and a null object is refused. The
  // object's single creation reference is released at the end.
  EXPECT_EQ(OleLockRunning(object, TRUE, FALSE), S_OK);
  EXPECT_EQ(OleLockRunning(object, FALSE, FALSE), S_OK);
  EXPECT_EQ(OleLockRunning(nullptr, TRUE, FALSE), E_INVALIDARG);
  object->Release();
}

}  // namespace
