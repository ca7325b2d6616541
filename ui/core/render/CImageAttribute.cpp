/*
 * Parses a skin's picture description into fields and loads the picture on demand. The fields sit
 * behind a pointer that stays null until something is written. Read serves a shared static set of
 * start values while nothing is allocated, and Write allocates on first change. SetAttributeString
 * resets everything and parses anew, while ModifyAttribute parses over what is there. LoadImage
 * resolves the file through the manager and caches either the record or the failure.
 */
#include "ui/core/render/CImageAttribute.h"

#include "ui/core/render/IRenderResources.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

bool IsBlank(TCHAR ch) { return ch > 0 && ch <= 32; }

LPCTSTR SkipBlanks(LPCTSTR p) {
  while (IsBlank(*p)) ++p;
  return p;
}

bool IsAllZero(const RECT& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

}  // namespace

CImageAttribute::CImageAttribute() = default;

CImageAttribute::CImageAttribute(const CImageAttribute& src) { Assign(src); }

CImageAttribute& CImageAttribute::operator=(const CImageAttribute& src) {
  if (this != &src) Assign(src);
  return *this;
}

CImageAttribute::~CImageAttribute() = default;

const CImageAttribute::Fields& CImageAttribute::Read() const {
  static const Fields kStart;
  return m_pFields != nullptr ? *m_pFields : kStart;
}

CImageAttribute::Fields& CImageAttribute::Write() {
  if (m_pFields == nullptr) m_pFields = std::make_unique<Fields>();
  return *m_pFields;
}

// Copies every field, the loaded record pointer included, so both copies point at the same cached
// picture; a source with nothing allocated frees this one's fields rather than copying start
// values.
void CImageAttribute::Assign(const CImageAttribute& src) {
  if (this == &src) return;
  if (src.m_pFields == nullptr) {
    m_pFields.reset();
    return;
  }
  Write() = *src.m_pFields;
}

void CImageAttribute::Clear() { m_pFields.reset(); }

void CImageAttribute::SetAttributeString(LPCTSTR pStrImageAttri) {
  // Null compares like an empty text, so with nothing set a null or empty argument returns here
  // and allocates nothing.
  if (Read().sImageAttribute == (pStrImageAttri != nullptr ? pStrImageAttri : L"")) return;
  // Clearing also drops a loaded record and an earlier load failure, so the new description may be
  // loaded again.
  Clear();
  if (pStrImageAttri == nullptr || *pStrImageAttri == L'\0') return;
  Fields& fields = Write();
  fields.sImageAttribute = pStrImageAttri;
  // A bare name is the file itself; pairs overwrite it when they name one.
  fields.sFile = pStrImageAttri;
  ParseAttribute(pStrImageAttri);
}

const CUIString& CImageAttribute::GetAttributeString() const { return Read().sImageAttribute; }

void CImageAttribute::ModifyAttribute(LPCTSTR pStrModify) { ParseAttribute(pStrModify); }

void CImageAttribute::ParseAttribute(LPCTSTR pStrImageAttri) {
  if (pStrImageAttri == nullptr) return;
  LPCTSTR p = pStrImageAttri;
  // Accepts only key='value' pairs: blanks may surround the key and '=', the value runs to the
  // next quote, and after it a single space must follow or parsing stops, as it does on any
  // missing '=' or quote. For a bare name like a.png the key scan reaches the end, no '=' follows,
  // and nothing is applied.
  while (*p != L'\0') {
    p = SkipBlanks(p);
    LPCTSTR pKey = p;
    while (*p != L'\0' && *p != L'=' && !IsBlank(*p)) ++p;
    const CUIString sKey(pKey, static_cast<int>(p - pKey));
    p = SkipBlanks(p);
    if (*p != L'=') return;
    p = SkipBlanks(p + 1);
    if (*p != L'\'') return;
    LPCTSTR pValue = ++p;
    while (*p != L'\0' && *p != L'\'') ++p;
    if (*p != L'\'') return;
    const CUIString sValue(pValue, static_cast<int>(p - pValue));
    ++p;
    // An empty value such as dest='' leaves the field as it was.
    if (!sValue.IsEmpty()) ApplyPair(sKey, sValue);
    if (*p != L' ') return;
    ++p;
  }
}

void CImageAttribute::ApplyPair(const CUIString& sKey, const CUIString& sValue) {
  Fields& fields = Write();
  if (sKey == L"file" || sKey == L"res") {
    fields.sFile = sValue;
  } else if (sKey == L"restype") {
    fields.sResType = sValue;
  } else if (sKey == L"dest") {
    fields.rcDest = CUIValueParser::ReadRect(sValue);
  } else if (sKey == L"source") {
    fields.rcSource = CUIValueParser::ReadRect(sValue);
  } else if (sKey == L"corner") {
    fields.rcCorner = CUIValueParser::ReadRect(sValue);
  } else if (sKey == L"mask") {
    fields.dwMask = CUIValueParser::ReadColor(sValue);
  } else if (sKey == L"fade") {
    fields.uFade = static_cast<BYTE>(_wtoi(sValue));
  } else if (sKey == L"hole") {
    // Only the exact text true sets a flag; any other value, True included, clears it.
    fields.bHole = sValue == L"true";
  } else if (sKey == L"xtiled") {
    fields.bTiledX = sValue == L"true";
  } else if (sKey == L"ytiled") {
    fields.bTiledY = sValue == L"true";
  }
}

void CImageAttribute::SetDest(const RECT& rcDest) { Write().rcDest = rcDest; }

bool CImageAttribute::IsUsable() const { return !Read().sImageAttribute.IsEmpty() && Read().bLoadable; }

const UIImageRecord* CImageAttribute::GetImageInfo() const { return Read().pImageInfo; }

bool CImageAttribute::LoadImage(IRenderResources* pManager) {
  if (Read().pImageInfo != nullptr) return true;
  if (!Read().bLoadable || pManager == nullptr) return false;
  Fields& fields = Write();
  const UIImageRecord* pData = pManager->GetImageEx(
      fields.sFile, fields.sResType.IsEmpty() ? nullptr : fields.sResType.GetData(), fields.dwMask);
  if (pData == nullptr) {
    fields.bLoadable = false;
    return false;
  }
  RECT& rcSource = fields.rcSource;
  // An unset source means the whole picture, and a larger one is cut to the picture:
  // source='0,0,100,100' on a 64x32 picture becomes 0,0,64,32.
  if (IsAllZero(rcSource)) rcSource = RECT{0, 0, pData->nWidth, pData->nHeight};
  if (rcSource.right > pData->nWidth) rcSource.right = pData->nWidth;
  if (rcSource.bottom > pData->nHeight) rcSource.bottom = pData->nHeight;
  fields.pImageInfo = pData;
  return true;
}

}  // namespace SkinUI
