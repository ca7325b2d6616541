/*
 * Holds the process's single menu observer: a list of receivers, the manager of the window that
 * opened the root menu, and the caller's check states. A receiver joins through AddReceiver, which
 * also registers this observer with the receiver, and leaves through RemoveReceiver. Emptying the
 * list clears the manager and the check states. Broadcast walks a copy of the list from newest to
 * oldest and skips any receiver that is no longer in the live list.
 */
#include "ui/controls/popups/ObserverImpl.h"

#include <algorithm>

namespace SkinUI {

ObserverImpl::ObserverImpl() : m_pManager(nullptr), m_pCheckInfo(nullptr) {}

ObserverImpl::~ObserverImpl() = default;

void ObserverImpl::AddReceiver(ReceiverImplBase* pReceiver) {
  if (pReceiver == nullptr) return;
  m_receivers.push_back(pReceiver);
  // The receiver records this observer, so its RemoveObserver can later call back into
  // RemoveReceiver.
  pReceiver->AddObserver(this);
}

void ObserverImpl::RemoveReceiver(ReceiverImplBase* pReceiver) {
  auto it = std::find(m_receivers.begin(), m_receivers.end(), pReceiver);
  // An unknown receiver, or one already removed, changes nothing; a second removal of the same
  // receiver keeps the manager and the check states.
  if (it == m_receivers.end()) return;
  m_receivers.erase(it);
  if (!m_receivers.empty()) return;
  m_pManager = nullptr;
  m_pCheckInfo = nullptr;
}

BOOL ObserverImpl::Broadcast(UINT uKind, HWND hWnd) {
  // A receiver may leave while it is told; those told later are still there.
  const std::vector<ReceiverImplBase*> receivers = m_receivers;
  for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
    // Checked against the live list: a receiver removed by an earlier receiver's Receive is not
    // told.
    if (std::find(m_receivers.begin(), m_receivers.end(), *it) == m_receivers.end()) continue;
    (*it)->Receive(uKind, hWnd);
  }
  return TRUE;
}

void ObserverImpl::SetManager(CWindowManagerUI* pManager) { m_pManager = pManager; }

CWindowManagerUI* ObserverImpl::GetManager() const { return m_pManager; }

void ObserverImpl::SetCheckInfo(MenuCheckInfo* pCheckInfo) { m_pCheckInfo = pCheckInfo; }

MenuCheckInfo* ObserverImpl::GetCheckInfo() const { return m_pCheckInfo; }

ObserverImpl& GetMenuObserver() {
  // Built on first call and shared by every caller of GetMenuObserver until the process ends.
  static ObserverImpl s_observer;
  return s_observer;
}

}  // namespace SkinUI
