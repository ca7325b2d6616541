/*
 * Builds the two-line box. OnSkinBuilt adds one label per line to "VContext" and the red 确定/取消
 * row. When the skin lacks "VContext", it adds only a plain 确定 button instead. SplitLines turns a
 * comma-joined text into the lines the constructor stores.
 */
#include "app/shell/messages/CMessageNutilineUI.h"

#include <memory>
#include <utility>

#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

std::unique_ptr<SkinUI::CLabelUI> MakeLine(const std::wstring& text, LPCTSTR attributes, int height, int topPadding) {
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetText(text.c_str());
  label->SetAttributeList(attributes);
  label->SetFixedHeight(height);
  label->SetPadding(RECT{0, topPadding, 0, 0});
  return label;
}

}  // namespace

CMessageNutilineUI::CMessageNutilineUI(std::vector<std::string> lines, MessageKind kind)
    : MessageWindowBase(kind), m_lines(std::move(lines)) {}

LPCTSTR CMessageNutilineUI::GetWindowClassName() const { return L"MessagMultiLineWnd"; }

SkinUI::CUIString CMessageNutilineUI::GetSkinXmlName() const { return L"MessageMultiline.xml"; }

std::vector<std::string> CMessageNutilineUI::SplitLines(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" lets the part after the last comma be read. For "a,,b", this yields "a", skips the
  // empty part at 2, then "b", and stops at start 5; an empty text yields nothing.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

void CMessageNutilineUI::OnSkinBuilt() {
  SkinUI::CContainerUI* row = ButtonRow();
  auto* context = m_pm.FindControlAs<SkinUI::CContainerUI>(L"VContext");
  if (context == nullptr) {
    if (row != nullptr) AddButton(*row, L"yes", L"确定", kTwoLinePlainButton);
    KeyboardOnYes();
    return;
  }
  AddLines(*context);
  if (row != nullptr) AddYesCancel(*row, 20, kTwoLineButton);
  UseRedBackground();
  KeyboardOnYes();
}

void CMessageNutilineUI::AddLines(SkinUI::CContainerUI& context) {
  static const wchar_t kFirst[] = L"font=\"4\" textcolor=\"#ffffffff\" align=\"center\"";
  static const wchar_t kSecond[] = L"font=\"2\" textcolor=\"#cccccc\" align=\"center\"";
  // The first line is large and white; the second is smaller, grey and set 10 pixels lower.
  if (!m_lines.empty()) context.AddOwned(MakeLine(platform::codepage::GbkToWide(m_lines[0]), kFirst, 24, 4));
  // With fewer than two lines, including none, a "数据格式错误!" label replaces the second line.
  if (m_lines.size() < 2) {
    context.AddOwned(MakeLine(L"数据格式错误!", kFirst, 24, 0));
    return;
  }
  context.AddOwned(MakeLine(platform::codepage::GbkToWide(m_lines[1]), kSecond, 20, 10));
}
