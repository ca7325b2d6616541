/*
 * Builds a control tree from skin markup. LoadSkin takes the markup inline, from a resource, from
 * a file or from the resource zip. CreateFromMarkup registers the root's Image, Font and Default
 * children with the manager and applies a "Window" root's attributes to the manager and its
 * shadow. ParseChildren then walks the elements recursively: it creates each control, parses its
 * children, attaches it to the parent and applies the default attribute list before the element's
 * own attributes. Thread-local counters limit nested builds and element depth across "Include",
 * and m_pCallback and m_pstrType are passed on to included builds.
 */
#include "ui/core/builder/CDialogBuilder.h"

#include <atomic>
#include <cstddef>
#include <cwchar>
#include <memory>

#include "ui/core/builder/CControlClassTable.h"
#include "ui/core/builder/IDialogBuilderCallback.h"
#include "ui/core/builder/CChildLayoutUI.h"
#include "ui/core/control/CAttributeTable.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/CVerticalLayoutUI.h"
#include "ui/core/control/ITreeNodeUI.h"
#include "ui/core/control/ITreeViewUI.h"
#include "ui/core/manager/CShadowUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIString.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// How deep builds are nested on this thread; "Include" runs a build inside a build.
thread_local int t_nNesting = 0;

// Lowers the count on every return path out of Create.
class NestingScope {
 public:
  NestingScope() { ++t_nNesting; }
  ~NestingScope() { --t_nNesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};

// The element levels open on this thread, counted across the builds nested in each
// other, so the skins an "Include" chains together stay within the depth one skin
// may have: the children are parsed recursively.
thread_local UINT t_nLevels = 0;

// Lowers the count on every return path out of ParseChildren, including the early nullptr returns.
class LevelScope {
 public:
  LevelScope() { ++t_nLevels; }
  ~LevelScope() { --t_nLevels; }
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;
};

bool NameIs(LPCTSTR pstrName, LPCTSTR pstrExpected) { return wcscmp(pstrName, pstrExpected) == 0; }

ITreeNodeUI* AsTreeNode(CControlUI* pControl) {
  // The interface check comes before dynamic_cast; either failing yields nullptr.
  if (pControl == nullptr || pControl->GetInterface(L"TreeNode") == nullptr) return nullptr;
  return dynamic_cast<ITreeNodeUI*>(pControl);
}

ITreeViewUI* AsTreeView(CControlUI* pControl) {
  if (pControl == nullptr || pControl->GetInterface(L"TreeView") == nullptr) return nullptr;
  return dynamic_cast<ITreeViewUI*>(pControl);
}

IContainerUI* AsContainer(CControlUI* pControl) {
  if (pControl == nullptr) return nullptr;
  // A control without the container interface gives nullptr.
  return static_cast<IContainerUI*>(pControl->GetInterface(L"IContainer"));
}

// One hook shared by every builder on every thread; atomic, so a store during a build on another
// thread is not a data race.
std::atomic<CDialogBuilder::UnknownNameHook> g_unknownNameHook{nullptr};

void ReportUnknown(LPCTSTR pstrElement, LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Entries with a null name or value are not reported.
  if (pstrName == nullptr || pstrValue == nullptr) return;
  if (CDialogBuilder::UnknownNameHook hook = g_unknownNameHook.load()) hook(pstrElement, pstrName, pstrValue);
}

// Reads every attribute of the element through the table; the names it lacks change
// nothing.
template <class Target, std::size_t N>
void ReadAttributes(CMarkupElement& node, const typename CAttributeTable<Target>::Entry (&entries)[N],
                    Target& target) {
  for (int i = 0; i < node.GetAttributeCount(); ++i) {
    LPCTSTR pstrName = node.GetAttributeName(i);
    LPCTSTR pstrValue = node.GetAttributeValue(i);
    if (!CAttributeTable<Target>::Apply(entries, target, pstrName, pstrValue)) {
      ReportUnknown(node.GetName(), pstrName, pstrValue);
    }
  }
}

// A resource element's attributes are gathered first and registered once all are
// read, so the later of two equal names wins.
struct ImageResource {
  // Without a name, the element registers nothing.
  LPCTSTR name = nullptr;
  LPCTSTR resType = nullptr;
  DWORD mask = 0;
};

const CAttributeTable<ImageResource>::Entry kImageAttributes[] = {
    {L"name", [](ImageResource& r, LPCTSTR v) { r.name = v; }},
    {L"restype", [](ImageResource& r, LPCTSTR v) { r.resType = v; }},
    {L"mask", [](ImageResource& r, LPCTSTR v) { r.mask = CUIValueParser::ReadColor(v); }},
};

struct FontResource {
  LPCTSTR name = nullptr;
  // Size used when the element has no "size".
  int size = 12;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool defaultFont = false;
};

const CAttributeTable<FontResource>::Entry kFontAttributes[] = {
    {L"name", [](FontResource& r, LPCTSTR v) { r.name = v; }},
    {L"size", [](FontResource& r, LPCTSTR v) { r.size = CUIValueParser::ReadFontSize(v, nullptr); }},
    {L"bold", [](FontResource& r, LPCTSTR v) { r.bold = CUIValueParser::IsTrue(v); }},
    {L"underline", [](FontResource& r, LPCTSTR v) { r.underline = CUIValueParser::IsTrue(v); }},
    {L"italic", [](FontResource& r, LPCTSTR v) { r.italic = CUIValueParser::IsTrue(v); }},
    {L"default", [](FontResource& r, LPCTSTR v) { r.defaultFont = CUIValueParser::IsTrue(v); }},
};

struct DefaultResource {
  LPCTSTR name = nullptr;
  LPCTSTR value = L"";
};

const CAttributeTable<DefaultResource>::Entry kDefaultAttributes[] = {
    {L"name", [](DefaultResource& r, LPCTSTR v) { r.name = v; }},
    {L"value", [](DefaultResource& r, LPCTSTR v) { r.value = v; }},
};

void AddImageResource(CMarkupElement& node, CWindowManagerUI* pManager) {
  ImageResource image;
  ReadAttributes(node, kImageAttributes, image);
  // The mask is 0 unless "mask" is given.
  if (image.name != nullptr) pManager->AddImage(image.name, image.resType, image.mask);
}

void AddFontResource(CMarkupElement& node, CWindowManagerUI* pManager) {
  FontResource font;
  ReadAttributes(node, kFontAttributes, font);
  if (font.name == nullptr) return;
  pManager->AddFont(font.name, font.size, font.bold, font.underline, font.italic);
  // A default font is also added to the font list first.
  if (font.defaultFont) pManager->SetDefaultFont(font.name, font.size, font.bold, font.underline, font.italic);
}

void AddDefaultResource(CMarkupElement& node, CWindowManagerUI* pManager) {
  DefaultResource entry;
  ReadAttributes(node, kDefaultAttributes, entry);
  if (entry.name != nullptr) pManager->AddDefaultAttributeList(entry.name, entry.value);
}

// A "Window" root's names the manager does not take are its shadow's.
const CAttributeTable<CShadowUI>::Entry kShadowAttributes[] = {
    {L"shadowsize", [](CShadowUI& s, LPCTSTR v) { s.SetSize(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"shadowsharpness",
     [](CShadowUI& s, LPCTSTR v) {
       s.SetSharpness(static_cast<unsigned int>(CUIValueParser::ReadDecimal(v, nullptr)));
     }},
    {L"shadowdarkness",
     [](CShadowUI& s, LPCTSTR v) {
       s.SetDarkness(static_cast<unsigned int>(CUIValueParser::ReadDecimal(v, nullptr)));
     }},
    {L"shadowposition",
     [](CShadowUI& s, LPCTSTR v) {
       const SIZE offset = CUIValueParser::ReadSize(v);
       s.SetPosition(offset.cx, offset.cy);
     }},
    {L"shadowcolor", [](CShadowUI& s, LPCTSTR v) { s.SetColor(CUIValueParser::ReadColor(v)); }},
    {L"shadowcorner", [](CShadowUI& s, LPCTSTR v) { s.SetShadowCorner(CUIValueParser::ReadRect(v)); }},
    {L"shadowimage", [](CShadowUI& s, LPCTSTR v) { s.SetImage(v); }},
    {L"showshadow", [](CShadowUI& s, LPCTSTR v) { s.ShowShadow(CUIValueParser::IsTrue(v)); }},
};

// A "cx,cy" pair handed to one of the manager's size setters.
template <void (CWindowManagerUI::*Set)(int, int)>
void ApplySize(CWindowManagerUI& manager, LPCTSTR pstrValue) {
  // Both numbers go to the setter as the parsed SIZE's cx and cy.
  const SIZE sz = CUIValueParser::ReadSize(pstrValue);
  (manager.*Set)(sz.cx, sz.cy);
}

const CAttributeTable<CWindowManagerUI>::Entry kWindowAttributes[] = {
    {L"size", &ApplySize<&CWindowManagerUI::SetInitSize>},
    {L"sizebox", [](CWindowManagerUI& m, LPCTSTR v) { m.SetSizeBox(CUIValueParser::ReadRect(v)); }},
    {L"caption", [](CWindowManagerUI& m, LPCTSTR v) { m.SetCaptionRect(CUIValueParser::ReadRect(v)); }},
    {L"roundcorner", &ApplySize<&CWindowManagerUI::SetRoundCorner>},
    {L"mininfo", &ApplySize<&CWindowManagerUI::SetMinInfo>},
    {L"maxinfo", &ApplySize<&CWindowManagerUI::SetMaxInfo>},
    {L"alpha", [](CWindowManagerUI& m, LPCTSTR v) { m.SetOpacity(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"bktrans", [](CWindowManagerUI& m, LPCTSTR v) { m.SetLayered(CUIValueParser::IsTrue(v)); }},
    {L"gdiplustext", [](CWindowManagerUI& m, LPCTSTR v) { m.SetUseGdiplusText(CUIValueParser::IsTrue(v)); }},
    {L"richeditcorner", [](CWindowManagerUI& m, LPCTSTR v) { m.SetOpaqueInset(CUIValueParser::ReadRect(v)); }},
    {L"disabledfontcolor",
     [](CWindowManagerUI& m, LPCTSTR v) { m.SetDefaultDisabledColor(CUIValueParser::ReadColor(v)); }},
    {L"defaultfontcolor", [](CWindowManagerUI& m, LPCTSTR v) { m.SetDefaultFontColor(CUIValueParser::ReadColor(v)); }},
    {L"linkfontcolor", [](CWindowManagerUI& m, LPCTSTR v) { m.SetDefaultLinkFontColor(CUIValueParser::ReadColor(v)); }},
    {L"linkhoverfontcolor",
     [](CWindowManagerUI& m, LPCTSTR v) { m.SetDefaultLinkHoverFontColor(CUIValueParser::ReadColor(v)); }},
    {L"selectedcolor",
     [](CWindowManagerUI& m, LPCTSTR v) { m.SetDefaultSelectedBkColor(CUIValueParser::ReadColor(v)); }},
};

void ApplyWindowAttribute(CWindowManagerUI* pManager, LPCTSTR pstrName, LPCTSTR pstrValue) {
  // The manager's table is tried first, so a name found there never reaches the shadow; only names
  // found in neither are reported.
  if (CAttributeTable<CWindowManagerUI>::Apply(kWindowAttributes, *pManager, pstrName, pstrValue)) return;
  if (CAttributeTable<CShadowUI>::Apply(kShadowAttributes, *pManager->GetShadow(), pstrName, pstrValue)) return;
  ReportUnknown(L"Window", pstrName, pstrValue);
}

}  // namespace

CDialogBuilder::CDialogBuilder() : m_pCallback(nullptr), m_pstrType(nullptr) {}

CDialogBuilder::~CDialogBuilder() = default;

// Applies to all builders, including ones already running on other threads.
void CDialogBuilder::SetUnknownNameHook(UnknownNameHook hook) { g_unknownNameHook.store(hook); }

CMarkupParser* CDialogBuilder::GetMarkup() { return &m_xml; }

bool CDialogBuilder::LoadSkin(LPCTSTR pstrSkin, LPCTSTR pstrType) {
  // IS_INTRESOURCE is tested first so an integer id is never dereferenced; a string starting with
  // '<' is the markup itself.
  if (!IS_INTRESOURCE(pstrSkin) && *pstrSkin == L'<') return m_xml.LoadText(pstrSkin);
  DWORD dwSize = 0;
  std::unique_ptr<BYTE[]> pData;
  if (IS_INTRESOURCE(pstrSkin)) {
    pData = CSkinRenderer::LoadResourceData(pstrSkin, pstrType, dwSize);
  } else if (CWindowManagerUI::GetResourceZip().IsEmpty()) {
    pData = CSkinRenderer::LoadSkinFileData(pstrSkin, dwSize);
  } else {
    pData = CSkinRenderer::LoadZipItemData(pstrSkin, dwSize);
  }
  // A missing or empty source fails without touching the parser.
  if (pData == nullptr || dwSize == 0) return false;
  // The buffer is released when LoadSkin returns.
  return m_xml.LoadFromMemory(pData.get(), dwSize, CMarkupParser::XML_ENCODING_UTF8);
}

CControlUI* CDialogBuilder::Create(LPCTSTR pstrSkin, LPCTSTR pstrType, IDialogBuilderCallback* pCallback,
                                   CWindowManagerUI* pManager, CControlUI* pParent) {
  // Checked before the scope raises the count, so the build that would exceed MAX_NESTING is
  // refused.
  if (t_nNesting >= MAX_NESTING) return nullptr;
  NestingScope scope;
  // Only resource builds keep a type, so ParseInclude reads "source" as a resource id; for file or
  // inline skins m_pstrType stays null and "source" is a path.
  if (IS_INTRESOURCE(pstrSkin)) {
    m_pCallback = pCallback;
    m_pstrType = pstrType;
  }
  if (!LoadSkin(pstrSkin, pstrType)) return nullptr;
  return CreateFromMarkup(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::CreateFromMarkup(IDialogBuilderCallback* pCallback, CWindowManagerUI* pManager,
                                             CControlUI* pParent) {
  m_pCallback = pCallback;
  CMarkupElement root = m_xml.GetRoot();
  if (!root.IsValid()) return nullptr;
  // The markup's depth is checked against the levels already open on this thread before anything
  // is built.
  if (!m_xml.FitsUnder(t_nLevels)) return nullptr;
  if (pManager != nullptr) {
    RegisterResources(root, pManager);
    // Window attributes apply only to a "Window" root and only when the manager already has a
    // paint window.
    if (NameIs(root.GetName(), L"Window") && pManager->GetPaintWindow() != nullptr) {
      ApplyWindowAttributes(root, pManager);
    }
  }
  // The resource elements are children of the root too; ParseChildren skips them.
  return ParseChildren(root, pParent, pManager);
}

void CDialogBuilder::RegisterResources(CMarkupElement& root, CWindowManagerUI* pManager) {
  for (CMarkupElement node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
    LPCTSTR pstrClass = node.GetName();
    if (NameIs(pstrClass, L"Image")) {
      AddImageResource(node, pManager);
    } else if (NameIs(pstrClass, L"Font")) {
      AddFontResource(node, pManager);
    } else if (NameIs(pstrClass, L"Default")) {
      AddDefaultResource(node, pManager);
    }
  }
}

void CDialogBuilder::ApplyWindowAttributes(CMarkupElement& root, CWindowManagerUI* pManager) {
  for (int i = 0; i < root.GetAttributeCount(); ++i) {
    ApplyWindowAttribute(pManager, root.GetAttributeName(i), root.GetAttributeValue(i));
  }
}

// Tried in order: built-in layouts, the class table (except for "TreeNode"), the plugins in the
// order they were registered, and finally the callback; the first non-null control wins.
CControlUI* CDialogBuilder::CreateControl(LPCTSTR pstrClass) const {
  if (NameIs(pstrClass, L"Control")) return new CControlUI;
  if (NameIs(pstrClass, L"Container")) return new CContainerUI;
  if (NameIs(pstrClass, L"VerticalLayout")) return new CVerticalLayoutUI;
  if (NameIs(pstrClass, L"HorizontalLayout")) return new CHorizontalLayoutUI;
  if (NameIs(pstrClass, L"TileLayout")) return new CTileLayoutUI;
  if (NameIs(pstrClass, L"TabLayout")) return new CTabLayoutUI;
  if (NameIs(pstrClass, L"ChildLayout")) return new CChildLayoutUI;
  if (NameIs(pstrClass, L"ScrollBar")) return new CScrollBarUI;
  // "TreeNode" has a procedure of its own.
  if (!NameIs(pstrClass, L"TreeNode")) {
    CControlUI* pControl = CControlClassTable::Create(pstrClass);
    if (pControl != nullptr) return pControl;
  }
  const CUIPtrArray* pPlugins = CWindowManagerUI::GetControlPlugins();
  for (int i = 0; i < pPlugins->GetSize(); ++i) {
    // Plugins are stored untyped and cast back here; null entries are skipped.
    LPCREATECONTROL pfnCreate = reinterpret_cast<LPCREATECONTROL>(pPlugins->GetAt(i));
    if (pfnCreate == nullptr) continue;
    CControlUI* pControl = pfnCreate(pstrClass);
    if (pControl != nullptr) return pControl;
  }
  if (m_pCallback != nullptr) return m_pCallback->CreateControl(pstrClass);
  return nullptr;
}

void CDialogBuilder::ApplyAttributes(CMarkupElement& element, CControlUI* pControl, CWindowManagerUI* pManager) {
  if (pManager != nullptr) {
    // The manager is set first so the default list registered for this element's name applies
    // before the element's own attributes, which can then override it.
    pControl->SetManager(pManager, nullptr, false);
    LPCTSTR pDefaultAttributes = pManager->GetDefaultAttributeList(element.GetName());
    if (pDefaultAttributes != nullptr) pControl->SetAttributeList(pDefaultAttributes);
  }
  for (int i = 0; i < element.GetAttributeCount(); ++i) {
    pControl->SetAttribute(element.GetAttributeName(i), element.GetAttributeValue(i));
  }
}

void CDialogBuilder::ParseInclude(CMarkupElement& element, CControlUI* pParent, CWindowManagerUI* pManager) {
  if (!element.HasAttributes()) return;
  WCHAR szValue[MAX_INCLUDE_VALUE + 1] = {0};
  int count = 1;
  // Without "count" the source is built once; a count of 0 or less builds nothing.
  if (element.GetAttributeValueByName(L"count", szValue, MAX_INCLUDE_VALUE + 1)) {
    count = CUIValueParser::ReadDecimal(szValue, nullptr);
  }
  WCHAR szSource[MAX_INCLUDE_VALUE + 1] = {0};
  if (!element.GetAttributeValueByName(L"source", szSource, MAX_INCLUDE_VALUE + 1)) return;
  for (int i = 0; i < count; ++i) {
    CDialogBuilder builder;
    CControlUI* pIncluded = nullptr;
    if (m_pstrType != nullptr) {
      // The decimal id is truncated to 16 bits.
      const WORD wId = static_cast<WORD>(CUIValueParser::ReadDecimal(szSource, nullptr));
      // Each repetition uses a fresh builder that attaches its controls to the same parent.
      pIncluded = builder.Create(MAKEINTRESOURCEW(wId), m_pstrType, m_pCallback, pManager, pParent);
    } else {
      pIncluded = builder.Create(szSource, nullptr, m_pCallback, pManager, pParent);
    }
    // Included controls never become this level's first one: without a parent to
    // own it, the included root would be lost.
    const std::unique_ptr<CControlUI> pUnowned(pParent == nullptr ? pIncluded : nullptr);
  }
}

// Returns false only when the parent is neither a tree node nor a tree view; ParseChildren then
// abandons the whole level.
bool CDialogBuilder::ParseTreeNode(CMarkupElement& element, CControlUI* pParent, CWindowManagerUI* pManager) {
  CControlUI* pParentNode = pParent->GetInterface(L"TreeNode") != nullptr ? pParent : nullptr;
  // Owned here until a parent node or the tree view takes it.
  std::unique_ptr<CControlUI> pOwned(CControlClassTable::Create(L"TreeNode"));
  CControlUI* const pNode = pOwned.get();
  // A class table without "TreeNode" makes the element be skipped, not be treated as an error.
  if (pNode == nullptr) return true;
  if (pParentNode != nullptr) {
    IContainerUI* pNodes = AsContainer(pParentNode);
    if (pNodes == nullptr || !pNodes->Add(pNode)) return true;
    pOwned.release();
  }
  // The node keeps its manager: a tree node lays out its row from it.
  ApplyAttributes(element, pNode, pManager);
  // The node's children are parsed with the node as parent. Plain controls go to its row layout,
  // and nested "TreeNode" elements become its child nodes.
  if (element.HasChildren()) ParseChildren(element, pNode, pManager);
  if (pParentNode != nullptr) return true;

  ITreeViewUI* pTreeView = AsTreeView(pParent);
  if (pTreeView == nullptr) return false;
  // If the tree view refuses the node, pOwned deletes it.
  if (pTreeView->AddNode(pNode)) pOwned.release();
  return true;
}

// Returns the first control created at this level, or nullptr when none was created or when the
// parent turns out not to be a container.
CControlUI* CDialogBuilder::ParseChildren(CMarkupElement& element, CControlUI* pParent, CWindowManagerUI* pManager) {
  LevelScope level;
  IContainerUI* pContainer = nullptr;
  bool bContainerAsked = false;
  CControlUI* pReturn = nullptr;
  for (CMarkupElement node = element.GetChild(); node.IsValid(); node = node.GetSibling()) {
    LPCTSTR pstrClass = node.GetName();
    // Resource elements are skipped at every level but registered only from the root.
    if (NameIs(pstrClass, L"Image") || NameIs(pstrClass, L"Font") || NameIs(pstrClass, L"Default")) continue;
    if (NameIs(pstrClass, L"Include")) {
      ParseInclude(node, pParent, pManager);
      continue;
    }
    if (NameIs(pstrClass, L"TreeNode")) {
      // A "TreeNode" with no parent is dropped.
      if (pParent == nullptr) continue;
      if (!ParseTreeNode(node, pParent, pManager)) return nullptr;
      continue;
    }

    // Owned here until a parent takes it or it becomes the control returned; a
    // control nobody takes goes with the end of its turn.
    std::unique_ptr<CControlUI> pOwned(CreateControl(pstrClass));
    CControlUI* const pControl = pOwned.get();
    if (pControl == nullptr) continue;
    // Children are built before this control is attached or has its attributes, one level deeper.
    if (node.HasChildren()) ParseChildren(node, pControl, pManager);

    if (pParent != nullptr) {
      ITreeNodeUI* pTreeNode = AsTreeNode(pParent);
      if (pTreeNode != nullptr) {
        IContainerUI* pRow = pTreeNode->GetRowLayout();
        // A control the row layout refuses is deleted at the end of this turn.
        if (pRow == nullptr || !pRow->Add(pControl)) continue;
      } else {
        // The container interface is looked up once per level and reused for every sibling.
        if (!bContainerAsked) {
          pContainer = AsContainer(pParent);
          bContainerAsked = true;
        }
        // A parent that is neither a tree node nor a container ends the level; the current control
        // is deleted.
        if (pContainer == nullptr) return nullptr;
        if (!pContainer->Add(pControl)) continue;
      }
      pOwned.release();
    }

    ApplyAttributes(node, pControl, pManager);
    // The manager is present only while attributes are applied.
    if (pManager != nullptr) pControl->SetManager(nullptr, nullptr, false);

    // Only the first top-level control reaches the caller.
    if (pReturn == nullptr) {
      pReturn = pControl;
      // With a parent, ownership has already passed and this release does nothing. Without one,
      // only the first control is kept: for example, three top-level elements built with no parent
      // return the first, and the other two are deleted.
      pOwned.release();
    }
  }
  return pReturn;
}

}  // namespace SkinUI
