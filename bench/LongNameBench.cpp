// A name from the server may be as long as the server lets it be. A page's list of 20
// rows, each a card of labels that end in an ellipsis, and a text list of the same names:
// laid out over the window and painted, as a tab click shows the page, with a
// 40,000-character name in every row, beside the same rows with a short name. The
// long name should cost about what the short one does: only what shows is measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "testing/driver/TestDriver.h"
#include "ui/controls/lists/CListContainerElementUI.h"
#include "ui/controls/lists/CListHeaderItemUI.h"
#include "ui/controls/lists/CListTextElementUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/lists/IListTextCallbackUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "bench/MemoryCanvas.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kRows = 20;
constexpr int kRowHeight = 30;
constexpr int kColumns = 3;
constexpr size_t kLongName = 40000;
const RECT kAll = {0, 0, kWidth, kHeight};

enum class Name { Short, Long };

// Chinese and Latin mixed, as names are; words of Chinese break anywhere.
std::wstring NameOf(Name name, int row) {
  std::wstring text = L"东门巡更点" + std::to_wstring(row);
  if (name == Name::Short) return text;
  static const wchar_t kPattern[] = L"东门北楼一二三四五六七八九十Ab 123 ";
  while (text.size() < kLongName) text += kPattern[text.size() % (sizeof(kPattern) / sizeof(kPattern[0]) - 1)];
  return text;
}

class Scene {
 public:
  Scene() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = L"LongNameBenchHost";
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(0, L"LongNameBenchHost", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                            nullptr, nullptr);
    manager_.Init(hwnd_);
  }
  ~Scene() {
    DestroyWindow(hwnd_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Attach(SkinUI::CControlUI* root) { manager_.InitControls(root); }
  // What a tab click costs the page: laid out anew over the window, then painted.
  void Show(SkinUI::CControlUI* root) {
    root->SetPos(RECT{0, 0, kWidth - 1, kHeight});
    root->SetPos(kAll);
    canvas_.Paint(root);
  }

 private:
  platform::headless::TestDriver driver_;
  HWND hwnd_ = nullptr;
  SkinUI::CWindowManagerUI manager_;
  MemoryCanvas canvas_{kWidth, kHeight};
};

class CellTexts : public SkinUI::IListTextCallbackUI {
 public:
  explicit CellTexts(Name name) {
    for (int row = 0; row < kRows; ++row) names_.push_back(NameOf(name, row));
  }
  LPCTSTR GetItemText(SkinUI::CControlUI*, int iItem, int iSubItem) override {
    if (iSubItem == 0) return names_[static_cast<size_t>(iItem)].c_str();
    text_ = L"2024-05-01 08:0" + std::to_wstring(iSubItem);
    return text_.c_str();
  }

 private:
  std::vector<std::wstring> names_;
  std::wstring text_;
};

SkinUI::CListUI* NewList(bool cards, Name name) {
  auto* pList = new SkinUI::CListUI;
  pList->EnableScrollBar(true, false);
  for (int i = 0; i < kColumns; ++i) {
    auto* pColumn = new SkinUI::CListHeaderItemUI;
    pColumn->SetText((L"列 " + std::to_wstring(i)).c_str());
    pColumn->SetAttribute(L"endellipsis", L"true");
    pList->Add(pColumn);
  }
  for (int row = 0; row < kRows; ++row) {
    SkinUI::CControlUI* pRow = nullptr;
    if (cards) {
      auto* pCells = new SkinUI::CListContainerElementUI;
      for (int i = 0; i < kColumns; ++i) {
        auto* pCell = new SkinUI::CLabelUI;
        pCell->SetText(i == 0 ? NameOf(name, row).c_str() : L"2024-05-01 08:00");
        pCell->SetAttribute(L"endellipsis", L"true");
        pCells->Add(pCell);
      }
      pRow = pCells;
    } else {
      pRow = new SkinUI::CListTextElementUI;
    }
    pRow->SetFixedHeight(kRowHeight);
    pList->Add(pRow);
  }
  if (!cards) pList->GetListInfo()->uTextStyle |= DT_END_ELLIPSIS;
  return pList;
}

void BM_ShowPage(benchmark::State& state, bool cards, Name name) {
  Scene scene;
  CellTexts texts(name);
  SkinUI::CListUI* pList = NewList(cards, name);
  if (!cards) pList->SetTextCallback(&texts);
  scene.Attach(pList);
  for (auto _ : state) scene.Show(pList);
  delete pList;
}
BENCHMARK_CAPTURE(BM_ShowPage, LabelRowsShortName, true, Name::Short)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPage, LabelRowsLongName, true, Name::Long)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPage, TextRowsShortName, false, Name::Short)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowPage, TextRowsLongName, false, Name::Long)->Unit(benchmark::kMillisecond);

}  // namespace
