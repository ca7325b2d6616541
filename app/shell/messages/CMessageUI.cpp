#include "app/shell/messages/CMessageUI.h"

#include <algorithm>
#include <utility>

#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace {

const int kIconWidth = 47;
const int kIconMargin = 8;  // from the box's side, and between the icon and the text
const int kIconRoom = kIconMargin + kIconWidth + kIconMargin;

// The widest of the text's lines as the label draws them, at most the room it wraps in.
int DrawnWidth(SkinUI::CLabelUI& label, const std::wstring& text, int room) {
  SkinUI::CWindowManagerUI* manager = label.GetManager();
  if (manager == nullptr) return 0;
  int widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = text.substr(start, end - start);
    RECT rc = {0, 0, 10000, 1000};
    SkinUI::CSkinRenderer::DrawPlainText(manager->GetPaintDC(), manager, rc, line.c_str(), 0, label.GetFont(),
                                         DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    widest = std::max(widest, static_cast<int>(rc.right - rc.left));
    start = end + 1;
  }
  return std::min(widest, room);
}

}  // namespace

CMessageUI::CMessageUI(std::wstring text, MessageKind kind) : MessageWindowBase(kind), m_text(std::move(text)) {}

LPCTSTR CMessageUI::GetWindowClassName() const { return L"MessagWnd"; }

SkinUI::CUIString CMessageUI::GetSkinXmlName() const { return L"message.xml"; }

RECT CMessageUI::IconDest(const std::wstring& text) {
  const size_t returnAt = text.find(L'\r');
  const bool twoLines = returnAt != std::wstring::npos;
  const int n = static_cast<int>(twoLines ? returnAt : text.size());
  const int x = (213 - 9 * n) / 2 - 5 * n;
  return RECT{x + 36, twoLines ? -8 : 20, x + 83, twoLines ? 34 : 62};
}

// The place the text's length gives, while it lies inside the box and clear of the
// text; a text too long for it keeps the icon's room at its left instead, the icon
// beside its widest line, so that no length of message loses its icon or has it cut.
RECT CMessageUI::PlaceIcon(SkinUI::CControlUI& context) {
  RECT dest = IconDest(m_text);
  if (dest.top < 0) ::OffsetRect(&dest, 0, -dest.top);
  auto* label = dynamic_cast<SkinUI::CLabelUI*>(&context);
  if (label == nullptr) return dest;
  const int width = context.GetFixedWidth();
  RECT padding = label->GetTextPadding();
  const int textWidth = DrawnWidth(*label, m_text, width - padding.left - padding.right);
  const int textLeft = padding.left + (width - padding.left - padding.right - textWidth) / 2;
  if (dest.left >= kIconMargin && dest.right <= textLeft) return dest;
  padding.left = std::max(static_cast<int>(padding.left), kIconRoom);
  padding.right = std::max(static_cast<int>(padding.right), kIconMargin);
  label->SetTextPadding(padding);
  const int room = width - padding.left - padding.right;
  const int shifted = padding.left + (room - DrawnWidth(*label, m_text, room)) / 2;
  const int right = std::max(shifted - kIconMargin, kIconRoom - kIconMargin);
  return RECT{right - kIconWidth, dest.top, right, dest.bottom};
}

LPCTSTR CMessageUI::IconFile() const {
  switch (m_kind) {
    case MessageKind::Note:
      return L"MessageUI/图标（中）---提示.png";
    case MessageKind::Question:
      return L"MessageUI/图标（中）---询问.png";
    case MessageKind::Success:
      return L"MessageUI/图标（中）---操作成功.png";
    case MessageKind::Failure:
      return L"MessageUI/图标（中）---操作失败.png";
    default:
      return nullptr;
  }
}

void CMessageUI::OnSkinBuilt() {
  SkinUI::CControlUI* context = m_pm.FindControl(L"VContext");
  if (context == nullptr) return;
  context->SetText(m_text.c_str());
  context->SetToolTip(m_text.c_str());
  if (LPCTSTR icon = IconFile()) {
    const RECT dest = PlaceIcon(*context);
    SkinUI::CUIString image;
    image.Format(L"file='%s' dest='%d,%d,%d,%d'", icon, dest.left, dest.top, dest.right, dest.bottom);
    context->SetBkImage(image);
  }
  if (m_kind == MessageKind::RedNote) UseRedBackground();
  SkinUI::CContainerUI* row = ButtonRow();
  if (row != nullptr) BuildButtons(*row);
  KeyboardOnYes();
}

void CMessageUI::BuildButtons(SkinUI::CContainerUI& row) {
  switch (m_kind) {
    case MessageKind::Note:
    case MessageKind::RedNote:
    case MessageKind::Success:
      AddSpacer(row, nullptr, 0);
      AddButton(row, L"yes", L"确定", kOneTextButton);
      AddSpacer(row, nullptr, 0);
      break;
    case MessageKind::Question:
      AddYesCancel(row, 40, kOneTextButton);
      break;
    case MessageKind::QuestionWithDetails: {
      // The Question row whose second button is the details button; its hot picture
      // stays the one of the other buttons.
      AddSpacer(row, nullptr, 0);
      AddButton(row, L"yes", L"确定", kOneTextButton);
      AddSpacer(row, L"Intercede", 40);
      SkinUI::CButtonUI* details = AddButton(row, L"ReadFailPicDetail", L"查看详情", kOneTextButton);
      if (details == nullptr) break;
      details->SetPadding(RECT{0, 10, 0, 0});
      details->SetFixedHeight(30);
      details->SetFixedWidth(70);
      details->SetFont(12);
      details->SetAttribute(L"normalimage", L"file='ExaminationManagement/浏览原始.png'");
      AddSpacer(row, L"RightTaken", 120);
      break;
    }
    default:
      // Failure closes by the skin's "close"; other kinds have no buttons.
      break;
  }
}
