/*
 * Builds and refreshes the rows of the today-plan tree from TodayPlan values. Fill clears the tree
 * and appends every plan. Append adds a folder node per plan with a type tag, then a slot node per
 * slot carrying a status label, a warning label and a LookPlan button, and it keeps each slot's
 * node and labels in PlanRows. ShowProgress later rewrites those labels through ShowPhase once
 * progress is read. When rows are built a few at a time, ReserveRest keeps a named placeholder at
 * the end whose height stands for the unbuilt rows, AddPlan inserts new folders just before it,
 * and WantsRows compares the built height with the scroll position to say when to append more.
 */
#include "app/frame/home/TodayPlanTree.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "app/shell/messages/FailureWords.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/controls/lists/CTreeViewUI.h"

namespace {

const DWORD kMuted = 0xFFA9B2B8;
const DWORD kAccent = 0xFFD7F334;
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kAlarm = 0xFFFF0000;
const DWORD kAlarmSoft = 0xFFCA493C;
// NewLabel gives this font to both the status and the warning label of every slot row.
const int kWarningFont = 2;
// Rest recognises the placeholder only by this name, and only when it is the tree's last item.
const wchar_t kRestName[] = L"TodayPlanRest";

const wchar_t kFolderLook[] =
    L"height=\"35\" padding=\"5,15,0,0\" "
    L"itemtextcolor=\"0xffffffff\" itemhottextcolor=\"0xffffffff\" selitemtextcolor=\"0xffffffff\" "
    L"bkimage=\"file='1首页/小标题前面菱形.png' dest='10,10,26,26'\" bkcolor=\"#FF002971\"";
const wchar_t kFolderItemLook[] =
    L"padding=\"33,6,0,0\" textpadding=\"0,3,70,0\" width=\"290\" endellipsis=\"true\" align=\"left\" font=\"0\"";
const wchar_t kFolderButtonLook[] =
    L"padding=\"0,5,5,0\" width=\"14\" height=\"26\" "
    L"normalimage=\"file='20211029补充切图/右侧上拉原始拷贝.png' dest='0,10,14,17'\" "
    L"hotimage=\"file='20211029补充切图/右侧上拉经过拷贝.png' dest='0,10,14,17'\" "
    L"selectedhotimage=\"file='20211029补充切图/右侧下拉经过.png' dest='0,10,14,17'\" "
    L"selectedimage=\"file='20211029补充切图/右侧下拉原始.png' dest='0,10,14,17'\"";
const wchar_t kTypeTagLook[] = L"width=\"310\" height=\"35\" float=\"true\" pos=\"2,2,0,0\"";
const wchar_t kSlotLook[] =
    L"height=\"35\" padding=\"20,0,0,0\" "
    L"itemtextcolor=\"0xffffffff\" itemhottextcolor=\"0xffD7F334\" selitemtextcolor=\"0xffD7F334\" "
    L"bkcolor=\"#FF002964\"";
const wchar_t kSlotItemLook[] =
    L"padding=\"12,8,0,0\" itemendellipsis=\"true\" width=\"100\" align=\"left\" font=\"0\"";
const wchar_t kSlotFolderButtonLook[] = L"padding=\"15,10,0,0\" width=\"1\" height=\"1\"";
const wchar_t kWarningLook[] = L"width=\"85\" height=\"35\" float=\"true\" pos=\"200,2,0,0\"";
const wchar_t kStatusLook[] = L"width=\"50\" height=\"35\" float=\"true\" pos=\"150,2,0,0\"";
const wchar_t kLookPlanLook[] =
    L"tooltip=\"查看详情\" width=\"310\" height=\"35\" float=\"true\" pos=\"2,2,0,0\" "
    L"normalimage=\"file='1首页/查看.png' dest='282,10,297,26'\" "
    L"hotimage=\"file='1首页/查看经过.png' dest='282,10,297,26'\"";
const wchar_t kAnomalyImage[] = L"file='2巡更计划/具体详情/有故障.png' dest='0,11,16,24'";

// The tag at the right of a plan's row, by plan type.
const wchar_t* TypeTag(int type) {
  // Types 0 through 6 have an image; any other type yields null, and AddPlan then leaves the tag
  // without a background, so it carries only its tooltip.
  switch (type) {
    case 0: return L"file='1首页/校园安防.png' dest='256,10,310,25'";
    case 1: return L"file='1首页/设备.png' dest='280,10,310,25'";
    case 2: return L"file='1首页/消防.png' dest='280,10,310,25'";
    case 3: return L"file='Quillmarsh补充切图1015/界面/食堂.png' dest='278,10,310,25'";
    case 4: return L"file='1首页/宿舍检查.png' dest='256,10,310,25'";
    case 5: return L"file='Quillmarsh补充切图1015/界面/清洁卫生_49.png' dest='256,10,310,25'";
    case 6: return L"file='1首页/考试自习.png' dest='256,10,310,25'";
    default: return nullptr;
  }
}

const wchar_t* PhaseImage(SlotPhase phase) {
  // Finished, and any value beyond the three phases, falls to the default image.
  switch (phase) {
    case SlotPhase::NotStarted: return L"file='Quillmarsh补充切图1015/界面/未开始时间点.png' dest='10,10,25,25'";
    case SlotPhase::UnderWay: return L"file='Quillmarsh补充切图1015/界面/进行中时间点.png' dest='10,10,25,25'";
    default: return L"file='Quillmarsh补充切图1015/界面/已结束时间点.png' dest='10,10,25,25'";
  }
}

std::unique_ptr<SkinUI::CLabelUI> NewLabel(LPCTSTR look, DWORD textColor) {
  // The caller owns the label until it is handed to a node with AddOwned.
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetAttributeList(look);
  label->SetTextColor(textColor);
  label->SetFont(kWarningFont);
  return label;
}

// A slot begun whose records could not be read shows no rate and no miss: it says so, and
// why in its tool tip.
bool ShowUnread(const TodaySlot& slot, SkinUI::CLabelUI& status, SkinUI::CLabelUI& warning) {
  // A slot not started has no records, so a failure on it is ignored; with no failure this returns
  // false and ShowPhase shows the normal state. An under-way slot puts the failure text in its
  // status and empties the warning; a finished slot keeps its finished word and puts the failure
  // note in the warning.
  if (slot.phase == SlotPhase::NotStarted || !slot.progressFailure.Failed()) return false;
  const std::wstring why = FailureWords::OfRead(slot.progressFailure);
  status.SetText(slot.phase == SlotPhase::UnderWay ? L"读取失败" : L"已完成");
  // Widened from the 50 of kStatusLook to 70, the same width an under-way slot's percentage gets.
  status.SetFixedWidth(70);
  status.SetTextColor(kAccent);
  status.SetToolTip(why.c_str());
  warning.SetText(slot.phase == SlotPhase::UnderWay ? L"" : L"(读取失败)");
  warning.SetTextColor(kAlarmSoft);
  warning.SetToolTip(why.c_str());
  return true;
}

void ShowPhase(const TodaySlot& slot, SkinUI::CTreeNodeUI& node, SkinUI::CLabelUI& status, SkinUI::CLabelUI& warning) {
  // The bullet image is set first, so a slot whose read failed still shows its phase.
  node.SetBkImage(PhaseImage(slot.phase));
  if (ShowUnread(slot, status, warning)) {
    node.SetItemTextColor(slot.phase == SlotPhase::UnderWay ? kAccent : kWhite);
    return;
  }
  // There is no default case: a phase outside the three leaves the labels as NewLabel made them.
  switch (slot.phase) {
    case SlotPhase::NotStarted:
      status.SetText(L"未开始");
      status.SetTextColor(kMuted);
      node.SetItemTextColor(kMuted);
      return;
    case SlotPhase::UnderWay:
      // Nothing said of its progress before it is asked.
      status.SetText(slot.progressRead ? (L"完成" + std::to_wstring(slot.passPercent) + L"%").c_str() : L"");
      status.SetFixedWidth(70);
      status.SetTextColor(kAccent);
      node.SetItemTextColor(kAccent);
      if (!slot.anomaly) return;
      warning.SetText(L"(发现异常)");
      // With an anomaly the status moves left from x 150 to 130, and the warning is padded by 18
      // so that its text clears the 16-wide anomaly image drawn at its left edge.
      status.SetAttribute(L"pos", L"130,2,0,0");
      warning.SetAttribute(L"pos", L"200,2,0,0");
      warning.SetTextPadding(RECT{18, 0, 0, 0});
      warning.SetBkImage(kAnomalyImage);
      return;
    case SlotPhase::Finished:
      status.SetText(L"已完成");
      status.SetTextColor(kWhite);
      node.SetItemTextColor(kWhite);
      if (!slot.missed) return;
      warning.SetText(L"(漏检)");
      // The soft alarm colour replaces the kAlarm colour that NewLabel gave the warning.
      warning.SetTextColor(kAlarmSoft);
      return;
  }
}

}  // namespace

// The local rows are thrown away, so a full fill keeps no handles for ShowProgress; a caller that
// needs them calls Append itself.
void TodayPlanTree::Fill(SkinUI::CTreeViewUI& tree, const std::vector<TodayPlan>& plans) {
  // Clearing also removes the placeholder, so AddPlan finds no Rest and appends at the end.
  tree.RemoveAll();
  std::vector<PlanRows> rows;
  Append(tree, plans, 0, plans.size(), rows);
}

std::size_t TodayPlanTree::Append(SkinUI::CTreeViewUI& tree, const std::vector<TodayPlan>& plans, std::size_t from,
                                  std::size_t count, std::vector<PlanRows>& rows) {
  // The range is clamped to the plans left. For example, with 10 plans, from 8 and count 5, only
  // plans 8 and 9 are added and 10 is returned.
  const std::size_t end = std::min(plans.size(), from + count);
  for (std::size_t i = from; i < end; ++i) {
    const TodayPlan& plan = plans[i];
    // The entry is pushed before the folder is tried, so rows keeps one entry per plan. A plan
    // whose folder failed keeps an empty entry, and ShowProgress then skips it if it has slots.
    PlanRows& planRows = rows.emplace_back();
    SkinUI::CTreeNodeUI* folder = AddPlan(tree, plan.plan);
    if (folder == nullptr) continue;
    for (const TodaySlot& slot : plan.slots) {
      const std::optional<SlotRow> row = AddSlot(*folder, plan.plan.iID, slot);
      // A slot whose row failed is left out, which makes planRows shorter than the plan's slots.
      if (row) planRows.push_back(*row);
    }
  }
  // This is the index to pass as `from` on the next call.
  return end;
}

// A slot whose row could not be added has no entry: the rows are matched by slot order
// only when every slot has its row.
void TodayPlanTree::ShowProgress(const TodayPlan& plan, const PlanRows& rows) {
  // For example, a plan with 3 slots whose second row failed has 2 entries and keeps the rows as
  // first shown.
  if (rows.size() != plan.slots.size()) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ShowPhase(plan.slots[i], *rows[i].node, *rows[i].status, *rows[i].warning);
    // The row places its labels again where they now say they go: laid out on their own,
    // they would keep the places they have.
    rows[i].node->RequestLayout();
  }
}

SkinUI::CTreeNodeUI* TodayPlanTree::AddPlan(SkinUI::CTreeViewUI& tree, const InspectPlanInfo& plan) {
  const std::wstring name = CommonTools::string_to_wstring(plan.strName);
  auto owned = std::make_unique<SkinUI::CTreeNodeUI>();
  SkinUI::CTreeNodeUI* folder = owned.get();
  folder->SetItemText(name.c_str());
  folder->SetToolTip(name.c_str());
  folder->SetAttributeList(kFolderLook);
  folder->SetAttribute(L"itemattr", kFolderItemLook);
  folder->SetAttribute(L"folderattr", kFolderButtonLook);
  // Before the room of the rows still to come.
  const bool added = Rest(tree) != nullptr ? tree.AddNodeAt(folder, tree.GetCount() - 1) >= 0 : tree.AddNode(folder);
  if (!added) return nullptr;
  // Ownership passes to the tree only once the node is in it; if adding failed, owned deletes the
  // node on return.
  owned.release();
  auto tag = std::make_unique<SkinUI::CLabelUI>();
  tag->SetAttributeList(kTypeTagLook);
  tag->SetToolTip(name.c_str());
  if (const wchar_t* image = TypeTag(plan.iType)) tag->SetBkImage(image);
  // The tag floats across the whole 310-wide row, so hovering anywhere on it shows the plan name.
  folder->AddOwned(std::move(tag));
  return folder;
}

SkinUI::CControlUI* TodayPlanTree::Rest(const SkinUI::CTreeViewUI& tree) {
  // The last item counts as the placeholder only when its name matches kRestName; any other last
  // row yields null.
  SkinUI::CControlUI* last = tree.GetItemAt(tree.GetCount() - 1);
  if (last == nullptr || last->GetName() != kRestName) return nullptr;
  return last;
}

void TodayPlanTree::ReserveRest(SkinUI::CTreeViewUI& tree, const std::vector<TodayPlan>& plans, std::size_t from) {
  int rows = 0;
  // Each unbuilt plan needs one folder row plus one row per slot. For example, plans with 3 and 0
  // slots make 4 + 1 = 5 rows, reserved as 175 pixels.
  for (std::size_t i = from; i < plans.size(); ++i) rows += 1 + static_cast<int>(plans[i].slots.size());
  SkinUI::CControlUI* rest = Rest(tree);
  if (rows == 0) {
    // With nothing left to build, the placeholder is dropped and the scroll range shrinks to the
    // built rows.
    if (rest != nullptr) tree.RemoveAt(tree.GetCount() - 1);
    return;
  }
  if (rest == nullptr) {
    auto owned = std::make_unique<SkinUI::CControlUI>();
    owned->SetName(kRestName);
    // AddOwned appends, so the new placeholder becomes the last item, where Rest looks for it.
    rest = tree.AddOwned(std::move(owned));
    if (rest == nullptr) return;
  }
  // The height is set again on every call, so it shrinks as more plans are appended.
  rest->SetFixedHeight(rows * ROW_HEIGHT);
}

bool TodayPlanTree::WantsRows(const SkinUI::CTreeViewUI& tree) {
  const RECT view = tree.GetPos();
  const int height = view.bottom - view.top;
  // A tree that has not been laid out has zero height; without a placeholder there is nothing left
  // to build.
  if (height <= 0 || Rest(tree) == nullptr) return false;
  int built = 0;
  // `i + 1 < GetCount()` stops before the last item, the placeholder, and only visible rows count,
  // so slot rows inside collapsed folders add no height.
  for (int i = 0; i + 1 < tree.GetCount(); ++i) {
    const SkinUI::CControlUI* row = tree.GetItemAt(i);
    if (row->IsVisible()) built += row->GetFixedHeight();
  }
  // The built rows must reach one view below the view's bottom. For example, with a 350-high view
  // scrolled to 100, rows are wanted while the built rows total less than 800 pixels.
  return built < tree.GetScrollPos().cy + 2 * height;
}

std::optional<TodayPlanTree::SlotRow> TodayPlanTree::AddSlot(SkinUI::CTreeNodeUI& folder, int planId,
                                                              const TodaySlot& slot) {
  const std::wstring text = CommonTools::string_to_wstring(slot.span.strStart + "~" + slot.span.strEnd);
  // The slot node is created with the plan's folder as its parent node.
  auto owned = std::make_unique<SkinUI::CTreeNodeUI>(&folder);
  owned->SetItemText(text.c_str());
  owned->SetToolTip(text.c_str());
  owned->SetAttributeList(kSlotLook);
  owned->SetAttribute(L"itemattr", kSlotItemLook);
  owned->SetAttribute(L"folderattr", kSlotFolderButtonLook);
  SkinUI::CTreeNodeUI* node = folder.AddOwned(std::move(owned));
  if (node == nullptr) return std::nullopt;
  std::unique_ptr<SkinUI::CLabelUI> warning = NewLabel(kWarningLook, kAlarm);
  std::unique_ptr<SkinUI::CLabelUI> status = NewLabel(kStatusLook, kWhite);
  auto button = std::make_unique<SkinUI::CButtonUI>();
  button->SetName(L"LookPlan_btn");
  button->SetAttributeList(kLookPlanLook);
  // The button carries the plan id and the run key joined by "&", for example "12&" followed by
  // the run key.
  button->SetUserData(CommonTools::string_to_wstring(std::to_string(planId) + "&" + slot.runKey).c_str());
  // The state is shown before the labels join the node, so they are laid out with their final
  // texts and places.
  ShowPhase(slot, *node, *status, *warning);
  // The raw pointers are taken before ownership moves into the node.
  const SlotRow row{node, status.get(), warning.get()};
  // The status is added only if the warning was, and the button is added either way; a row missing
  // either label returns nullopt, so ShowProgress then skips the whole plan.
  const bool labelled = node->AddOwned(std::move(warning)) && node->AddOwned(std::move(status));
  node->AddOwned(std::move(button));
  if (!labelled) return std::nullopt;
  return row;
}
