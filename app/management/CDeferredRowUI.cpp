#include "app/management/CDeferredRowUI.h"

#include <utility>

#include "ui/core/control/IControlHost.h"

CDeferredRowUI::CDeferredRowUI(Fill fill) : m_fill(std::move(fill)) {}

CDeferredRowUI::~CDeferredRowUI() = default;

void CDeferredRowUI::SetPos(RECT rc) {
  if (m_fill && ShowsAt(rc)) FillNow();
  CListContainerElementUIEx::SetPos(rc);
}

// Placed inside what the list's body shows of its rows.
bool CDeferredRowUI::ShowsAt(const RECT& rc) const {
  const SkinUI::CControlUI* body = GetParent();
  if (body == nullptr || !IsVisible()) return false;
  RECT shown = {0, 0, 0, 0};
  const RECT view = body->GetPos();
  return ::IntersectRect(&shown, &rc, &view) != FALSE;
}

// The list is being laid out: cells added to a row of the window would ask the window
// for another layout, and so a second paint of all of it. They are made with the row
// out of the window, then given to it, and this placing lays them out.
void CDeferredRowUI::FillNow() {
  Fill fill = std::move(m_fill);
  m_fill = nullptr;
  SkinUI::IControlHost* host = m_pHost;
  SkinUI::CControlUI* parent = GetParent();
  SetManager(nullptr, parent, false);
  fill(*this);
  SetManager(host, parent, false);
  if (host == nullptr) return;
  for (int i = 0; i < GetCount(); ++i) host->InitControls(GetItemAt(i), this);
}
