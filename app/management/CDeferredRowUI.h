#pragma once
// A row of a page list whose cells are made the first time the list places it where the
// list shows it: a list of a thousand rows makes the cells of the dozen on screen, and
// of the others as they are scrolled to. The row reads what it shows at that moment, so
// a row scrolled to shows the item as it is then.
#include <functional>

#include "app/shell/lists/CListContainerElementUIEx.h"

class CDeferredRowUI : public CListContainerElementUIEx {
 public:
  // Makes the row's cells; called once, on the row's list's thread, with the row at its
  // index in the list.
  using Fill = std::function<void(CDeferredRowUI& row)>;

  explicit CDeferredRowUI(Fill fill);
  ~CDeferredRowUI() override;

  bool IsFilled() const { return !m_fill; }

  void SetPos(RECT rc) override;

 private:
  bool ShowsAt(const RECT& rc) const;
  void FillNow();

  Fill m_fill;
};
