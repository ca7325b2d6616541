/*
 * A container that fills itself from the skin file named by "xmlfile" when Init runs. It builds
 * the file with a fresh CDialogBuilder, passing no parent, and adds the one control returned. A
 * thread-local counter, separate from the builder's own, stops Init from recursing past
 * MAX_NESTING levels.
 */
#include "ui/core/builder/CChildLayoutUI.h"

#include <cwchar>

#include "ui/core/builder/CDialogBuilder.h"

namespace SkinUI {

namespace {

// A child layout whose file holds a child layout of the same file would build
// forever: each initialisation builds the next one.
thread_local int t_nInitNesting = 0;

}  // namespace

CChildLayoutUI::CChildLayoutUI() = default;

CChildLayoutUI::~CChildLayoutUI() = default;

LPCTSTR CChildLayoutUI::GetClassName() const { return L"ChildLayoutUI"; }

LPVOID CChildLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CChildLayoutUI*>(this);
  return CControlUI::GetInterface(pstrName);
}

void CChildLayoutUI::Init() {
  if (m_pstrXMLFile.IsEmpty()) return;
  if (t_nInitNesting >= CDialogBuilder::MAX_NESTING) return;
  ++t_nInitNesting;
  CDialogBuilder builder;
  // With no parent, the builder keeps only the file's first top-level control; its other top-level
  // controls are destroyed.
  CControlUI* pChildWindow = builder.Create(m_pstrXMLFile, nullptr, nullptr, m_pManager, nullptr);
  if (pChildWindow != nullptr) {
    Add(pChildWindow);
  } else {
    // A failed build also drops any children added earlier.
    RemoveAll();
  }
  // Lowered again, so sibling child layouts each get the full depth.
  --t_nInitNesting;
}

const CAttributeTable<CChildLayoutUI>::Entry CChildLayoutUI::kAttributes[] = {
    {L"xmlfile", [](CChildLayoutUI& c, LPCTSTR v) { c.SetChildLayoutXML(v); }},
};

void CChildLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CChildLayoutUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

void CChildLayoutUI::SetChildLayoutXML(LPCTSTR pstrXML) { m_pstrXMLFile = pstrXML; }

CUIString CChildLayoutUI::GetChildLayoutXML() const { return m_pstrXMLFile; }

}  // namespace SkinUI
