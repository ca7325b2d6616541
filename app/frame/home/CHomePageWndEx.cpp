#include "app/frame/home/CHomePageWndEx.h"

#include <cwchar>
#include <memory>
#include <optional>
#include <utility>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/frame/home/DashboardChart.h"
#include "app/frame/home/TodayPlanReader.h"
#include "app/frame/home/TodayPlanTree.h"
#include "app/management/ShadeScope.h"
#include "app/records/CLookPlanWnd.h"
#include "app/records/DownWindow.h"
#include "app/shell/PageArea.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/dialogs/RunBusy.h"
#include "platform/web/Wke.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/visuals/CPieChartUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CTreeViewUI.h"
#include "ui/controls/hosts/CWkeWebkitUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

// The home page keeps two pixels more of the work area than the other pages.
const int kBottomMargin = PageArea::kBottomMargin - 2;
// Wider work areas have room for the spacers between the count panels.
const int kWideWorkArea = 1460;
const int kBusyTimeout = 180000;
// What today's count says until the first reading of today's plans is in: the skin's
// own "0/0" would read as a day without plans.
const wchar_t kCountLoading[] = L"加载中";
// What a count shows when the list it counts could not be read.
const wchar_t kNoFigure[] = L"--";

// The count labels of each plan type, by type code.
const wchar_t* const kTypeLabels[DashboardCounts::PLAN_TYPES] = {
    L"label_SafeNum",      L"label_DevicePlanNum", L"label_fireNum", L"label_CanteenNum",
    L"label_DormitoryNum", L"label_healthNum",     L"label_TestNum",
};

const struct {
  const wchar_t* tab;
  const wchar_t* histogram;
  const wchar_t* ring;
} kRanges[] = {
    {L"tabToday", L"天巡更统计图", L"当天平均巡更合格率"},
    {L"tabWeek", L"周巡更统计图", L"本周平均巡更合格率"},
    {L"tabMonth", L"月巡更统计图", L"本月平均巡更合格率"},
    {L"tabYear", L"年巡更统计图", L"本年平均巡更合格率"},
};

SYSTEMTIME Now() {
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  return now;
}

}  // namespace

CHomePageWndEx::CHomePageWndEx() = default;

CHomePageWndEx::~CHomePageWndEx() = default;

LPCTSTR CHomePageWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CHomePageWndEx::GetSkinXmlName() const { return L"HomePageWndEx.xml"; }

SkinUI::CControlUI* CHomePageWndEx::CreateControl(LPCTSTR pstrClass) {
  if (pstrClass != nullptr && _wcsicmp(pstrClass, L"wkeWebkit") == 0) return new SkinUI::CWkeWebkitUI;
  return nullptr;
}

void CHomePageWndEx::OnSkinBuilt() {
  PlaceOnWorkArea();
  FindControls();
  LoadChartPage();
  StartReading(true, 1);
  ShowCounts();
  ::SetTimer(m_hWnd, CHARTS_TIMER_ID, CHARTS_DELAY_MS, nullptr);
}

void CHomePageWndEx::PlaceOnWorkArea() {
  const RECT work = PageArea::Place(m_hWnd, kBottomMargin);
  const int width = work.right - work.left;
  if (width <= kWideWorkArea) return;
  for (const wchar_t* name : {L"Control1", L"Control2"}) {
    SkinUI::CControlUI* spacer = m_pm.FindControl(name);
    if (spacer != nullptr) spacer->SetVisible(true);
  }
}

void CHomePageWndEx::FindControls() {
  m_pTodayTree = m_pm.FindControlAs<SkinUI::CTreeViewUI>(L"TodayPlantreelist");
  m_pHistogram = m_pm.FindControlAs<SkinUI::CContainerUI>(L"HistogramVL");
  m_pPiechart = m_pm.FindControlAs<SkinUI::CContainerUI>(L"PiechartVL");
  m_pHistogramLabel = m_pm.FindControl(L"Histogramlab");
  m_pPiechartLabel = m_pm.FindControl(L"Piechartlab");
  m_pWeb = m_pm.FindControlAs<SkinUI::CWkeWebkitUI>(L"WkeWeb");
  m_pTodayPlanNum = m_pm.FindControl(L"label_TodayPlanNum");
  m_pHistogramFailure = m_pm.FindControl(L"HistogramFailure");
}

void CHomePageWndEx::LoadChartPage() {
  if (m_pWeb != nullptr) m_pWeb->LoadURL(CommonTools::get_exe_dir() + L"\\html\\index.html");
  jsBindFunction("MessageBox", &CHomePageWndEx::OnJsMessageBox, 2);
}

void CHomePageWndEx::RunScript(const std::wstring& script) {
  if (m_pWeb == nullptr) return;
  wkeRunJS(m_pWeb->GetWebView(), SkinUI::CWkeWebkitUI::wide_to_utf8(script.c_str()).c_str());
}

// Caption and text are copied whole, however long the page made them.
jsValue CHomePageWndEx::OnJsMessageBox(jsExecState es) {
  if (jsArgCount(es) < 2) return jsUndefined();
  const wchar_t* caption = jsToTempStringW(es, jsArg(es, 0));
  const wchar_t* text = jsToTempStringW(es, jsArg(es, 1));
  const std::wstring captionCopy = caption != nullptr ? caption : L"";
  const std::wstring textCopy = text != nullptr ? text : L"";
  ::MessageBoxW(nullptr, textCopy.c_str(), captionCopy.c_str(), MB_OK);
  return jsUndefined();
}

void CHomePageWndEx::LoadTodayPlans() { ShowTodayPlans(ReadTodayPlans()); }

void CHomePageWndEx::ReloadTodayPlans() {
  if (m_pTodayTree == nullptr) {
    ShowTodayPlans({});
    return;
  }
  m_reader.Start(m_hWnd, true, SelectedPlanType(), m_nRange, Now(), false,
                 [this](HomePageReader::Answer answer) { OnReadDone(std::move(answer)); });
}

std::vector<TodayPlan> CHomePageWndEx::ReadTodayPlans() const {
  if (m_pTodayTree == nullptr) return {};
  return TodayPlanReader::Read(Now());
}

// A big school's day is thousands of plans: the day shown is taken over, never copied, and
// the day it replaces is freed on a worker.
void CHomePageWndEx::ShowTodayPlans(std::vector<TodayPlan> plans) {
  ++m_nLoads;
  if (m_pTodayTree == nullptr) return;
  m_todayPlans.swap(plans);
  DisposeOf(std::move(plans));
  m_nFinished = 0;
  for (const TodayPlan& plan : m_todayPlans) m_nFinished += plan.Finished() ? 1 : 0;
  m_progress.Stop();
  m_pTodayTree->RemoveAll();
  m_rows.clear();
  m_nTreeFilled = 0;
  m_nProgressAsked = 0;
  GrowTree();
  ShowTodayCount();
}

void CHomePageWndEx::ShowTodayCount() {
  if (m_pTodayPlanNum == nullptr) return;
  if (m_bFiguresUnread) {
    m_pTodayPlanNum->SetText(kNoFigure);
    return;
  }
  const std::wstring text = std::to_wstring(m_nFinished) + L"/" + std::to_wstring(m_todayPlans.size());
  m_pTodayPlanNum->SetText(text.c_str());
}

void CHomePageWndEx::SetFiguresUnread(bool unread) {
  if (m_bFiguresUnread == unread) return;
  m_bFiguresUnread = unread;
  ShowCounts();
  ShowTodayCount();
  if (unread) {
    DrawCharts(m_nRange);
    return;
  }
  StartReading(true, m_nRange);
  DrawCharts(m_nRange);
}

int CHomePageWndEx::SelectedPlanType() {
  auto* types = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_Type");
  return types != nullptr ? types->GetCurSel() : 0;
}

// A school's day of plans makes thousands of rows, each several controls: they are added
// a step at a time, each step a message of its own, so that clicks and paints are served
// in between, and only as far down as the tree is scrolled, so that a big day does not
// hold every row's controls.
void CHomePageWndEx::GrowTree() {
  if (m_pTodayTree == nullptr || m_nTreeFilled >= m_todayPlans.size()) return;
  m_nTreeFilled = TodayPlanTree::Append(*m_pTodayTree, m_todayPlans, m_nTreeFilled, TREE_PLANS_PER_STEP, m_rows);
  TodayPlanTree::ReserveRest(*m_pTodayTree, m_todayPlans, m_nTreeFilled);
  PostGrowIfWanted();
  AskProgress();
}

// A slot's progress is a request of its own: a big day asks it only for the rows built,
// those near the view, and for the others as they are scrolled to.
void CHomePageWndEx::AskProgress() {
  if (m_progress.Busy() || m_nProgressAsked >= m_nTreeFilled) return;
  const std::size_t from = m_nProgressAsked;
  std::vector<TodayPlan> plans(m_todayPlans.begin() + from, m_todayPlans.begin() + m_nTreeFilled);
  m_nProgressAsked = m_nTreeFilled;
  m_progress.Start(
      m_hWnd,
      [plans = std::move(plans)](const platform::WindowWorker::StopFlag& stop) mutable {
        TodayPlanReader::ReadProgress(plans, stop);
        return std::move(plans);
      },
      [this, from](std::vector<TodayPlan> read) { OnProgress(from, std::move(read)); });
}

void CHomePageWndEx::OnProgress(std::size_t from, std::vector<TodayPlan> read) {
  for (std::size_t i = 0; i < read.size() && from + i < m_todayPlans.size() && from + i < m_rows.size(); ++i) {
    TodayPlan& plan = m_todayPlans[from + i];
    if (plan.plan.iID != read[i].plan.iID) continue;
    plan.slots = std::move(read[i].slots);
    TodayPlanTree::ShowProgress(plan, m_rows[from + i]);
  }
  AskProgress();
}

bool CHomePageWndEx::TreeWantsRows() const {
  return m_pTodayTree != nullptr && m_nTreeFilled < m_todayPlans.size() && TodayPlanTree::WantsRows(*m_pTodayTree);
}

void CHomePageWndEx::PostGrowIfWanted() {
  if (m_bGrowPosted || !TreeWantsRows()) return;
  m_bGrowPosted = ::PostMessageW(m_hWnd, WM_GROW_TREE, 0, 0) != FALSE;
}

void CHomePageWndEx::ComputePassRates(int range) { TakeRates(DashboardChart::ComputePassRates(SelectedPlanType(), Now(), range)); }

void CHomePageWndEx::TakeRates(DalResult<PassRateBuckets> rates) {
  if (!rates.Ok()) {
    m_ratesFailure = rates.Failure();
    m_buckets.clear();
    return;
  }
  m_ratesFailure = CommonTools::RequestFailure();
  m_buckets = rates.TakeValue();
}

// Without the tree there is nothing to read for it: the load is counted at once.
void CHomePageWndEx::StartReading(bool plans, int range) {
  if (plans && m_pTodayTree == nullptr) {
    ShowTodayPlans({});
    plans = false;
  }
  if (plans && m_nLoads == 0 && m_pTodayPlanNum != nullptr) m_pTodayPlanNum->SetText(kCountLoading);
  m_reader.Start(m_hWnd, plans, SelectedPlanType(), range, Now(), true,
                 [this](HomePageReader::Answer answer) { OnReadDone(std::move(answer)); });
}

void CHomePageWndEx::DisposeOf(std::vector<TodayPlan> plans) {
  if (plans.empty()) return;
  m_disposer.Start(m_hWnd, [plans = std::move(plans)]() mutable { std::vector<TodayPlan>().swap(plans); }, [] {});
}

void CHomePageWndEx::OnReadDone(HomePageReader::Answer answer) {
  if (answer.buckets) TakeRates(std::move(*answer.buckets));
  if (answer.plans) ShowTodayPlans(std::move(*answer.plans));
  if (m_nDeferredChartRange == 0 || m_reader.RatesReading()) return;
  const int range = m_nDeferredChartRange;
  m_nDeferredChartRange = 0;
  DrawCharts(range);
}

void CHomePageWndEx::ShowCounts() {
  SkinUI::CControlUI* people = m_pm.FindControl(L"label_peopleNum");
  SkinUI::CControlUI* checkpoints = m_pm.FindControl(L"label_positionNum");
  SkinUI::CControlUI* readers = m_pm.FindControl(L"label_DeviceNum");
  SkinUI::CControlUI* types[DashboardCounts::PLAN_TYPES] = {};
  bool complete = people != nullptr && checkpoints != nullptr && readers != nullptr;
  for (int type = 0; type < DashboardCounts::PLAN_TYPES; ++type) {
    types[type] = m_pm.FindControl(kTypeLabels[type]);
    complete = complete && types[type] != nullptr;
  }
  if (!complete) return;
  if (m_bFiguresUnread) {
    for (SkinUI::CControlUI* label : {people, checkpoints, readers}) label->SetText(kNoFigure);
    for (SkinUI::CControlUI* label : types) label->SetText(kNoFigure);
    return;
  }
  m_counts = DashboardCounts::FromCaches();
  people->SetText(std::to_wstring(m_counts.people).c_str());
  checkpoints->SetText(std::to_wstring(m_counts.checkpoints).c_str());
  readers->SetText(std::to_wstring(m_counts.readers).c_str());
  for (int type = 0; type < DashboardCounts::PLAN_TYPES; ++type) {
    const std::wstring text = std::to_wstring(m_counts.active[type]) + L"/" + std::to_wstring(m_counts.total[type]);
    types[type]->SetText(text.c_str());
  }
}

void CHomePageWndEx::DrawCharts(int range) {
  if (m_bFiguresUnread) {
    // Rates of plans that could not be read would be an empty chart passed off as real:
    // the page is left without one.
    if (m_pPiechart != nullptr) m_pPiechart->RemoveAll();
    return;
  }
  if (m_reader.RatesReading()) {
    m_nDeferredChartRange = range;
    return;
  }
  ++m_nDrawCharts;
  m_nLastRange = range;
  if (m_pHistogram == nullptr || m_pPiechart == nullptr || m_pHistogramLabel == nullptr ||
      m_pPiechartLabel == nullptr) {
    return;
  }
  ShowRatesFailure();
  if (m_ratesFailure.Failed()) return;
  DrawRing();
  RunScript(DashboardChart::DataScript(range, m_buckets, Now()));
  RunScript(DashboardChart::DrawScript());
  if (m_pWeb != nullptr) m_pWeb->SetPadding(RECT{26, 0, 26, 0});
}

// Rates that could not be read are no chart: neither bars nor ring, and the words in
// their place.
void CHomePageWndEx::ShowRatesFailure() {
  const bool failed = m_ratesFailure.Failed();
  const std::wstring words = FailureWords::OfRead(m_ratesFailure);
  if (m_pWeb != nullptr) m_pWeb->SetVisible(!failed);
  if (m_pHistogramFailure != nullptr) {
    m_pHistogramFailure->SetText(words.c_str());
    m_pHistogramFailure->SetVisible(failed);
  }
  if (!failed) return;
  m_pPiechart->RemoveAll();
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetName(L"PiechartFailure");
  label->SetText(words.c_str());
  label->SetTextColor(0xFFFFFFFF);
  m_pPiechart->AddOwned(std::move(label));
}

// The current period's rates; nothing when nothing was due in it.
void CHomePageWndEx::DrawRing() {
  m_pPiechart->RemoveAll();
  const PassRateBucket& current = m_buckets[DashboardChart::PERIODS];
  if (current.Total() <= 0) return;
  auto ring = std::make_unique<SkinUI::CPieChartUI>();
  ring->SetValues(0, current.MissPercent(), current.PassPercent());
  ring->SetPadding(RECT{100, 10, 0, 0});
  m_pPiechart->AddOwned(std::move(ring));
}

void CHomePageWndEx::SelectRange(int range) {
  if (m_pHistogramLabel == nullptr || m_pPiechartLabel == nullptr) return;
  m_pHistogramLabel->SetText(kRanges[range - 1].histogram);
  m_pPiechartLabel->SetText(kRanges[range - 1].ring);
  m_nRange = range;
  StartReading(false, m_nRange);
  DrawCharts(m_nRange);
}

void CHomePageWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"itemselect" && name == L"Comb_Type") {
    StartReading(false, m_nRange);
    DrawCharts(m_nRange);
    return;
  }
  if (msg.sType != L"click") return;
  for (int range = 1; range <= 4; ++range) {
    if (name == kRanges[range - 1].tab) {
      SelectRange(range);
      return;
    }
  }
  if (name == L"LookPlan_btn") {
    OpenPlanRun(msg.pSender->GetUserData().GetData());
  } else if (name == L"DownLoadBtn") {
    OpenDownload();
  }
}

// The user data is the plan id, "&" and the run key.
void CHomePageWndEx::OpenPlanRun(const std::wstring& userData) {
  const size_t amp = userData.find(L'&');
  if (amp == std::wstring::npos) return;
  const int planId = static_cast<int>(std::wcstol(userData.substr(0, amp).c_str(), nullptr, 10));
  const std::string runKey = CommonTools::wstring_to_string(userData.substr(amp + 1));
  CLookPlanWnd view(planId);
  if (view.CreateWithStyle(m_hWnd, L"查看巡更计划", 0, 0) == nullptr) return;
  RunBusy(m_hWnd, kBusyTimeout, 0, [&view, runKey] { view.LoadPlanRun(runKey); });
  view.CenterWindow();
  view.ShowModal();
}

void CHomePageWndEx::OpenDownload() {
  ShadeScope shade(m_hWnd);
  DownWindow::ShowOver(shade.Owner());
}

LRESULT CHomePageWndEx::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_TIMER && wParam == CHARTS_TIMER_ID) {
    ::KillTimer(m_hWnd, CHARTS_TIMER_ID);
    DrawCharts(1);
  }
  if (uMsg == WM_GROW_TREE) {
    m_bGrowPosted = false;
    GrowTree();
    return 0;
  }
  // Nobody is left to show what is still on its way.
  if (uMsg == WM_DESTROY) {
    m_reader.Stop();
    m_progress.Stop();
  }
  const LRESULT result = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  // A paint follows every scroll and resize, and has just laid the tree out.
  if (uMsg == WM_PAINT) PostGrowIfWanted();
  return result;
}
