// Where one page of a paged log search begins, and the record of the pages
// already shown, so that "next" and "previous" can walk a result of up to
// kMaxPages pages.
//
// Each page slot keeps the row id of its first and its last row. A new
// search (or a search of another log type) starts at page 0 with every slot
// cleared; "next" starts its slot as a copy of the page before and reads the
// rows after that page's last id; "previous" clears the slot it leaves and
// reads its page again from that page's first id. A step that would leave
// the slots (next from the last page, previous from page 0) is refused and
// repeats the current page.
//
// Plain value; used on the thread that runs the searches.
#pragma once

#include <array>
#include <cstddef>

class LogPageCursor {
 public:
  // Pages one search can walk through.
  static constexpr int kMaxPages = 128;

  enum Step { NewSearch = 0, Previous = 1, Next = 2 };

  // How the page's rows are bounded by row id.
  enum class Start { Anywhere, AfterId, FromId };
  struct Plan {
    Start start = Start::Anywhere;
    int id = 0;
    // False when the step was refused and the current page is read again.
    bool moved = true;
  };

  // Updates the paging state for a search of logType with step and says
  // where the page starts. An unknown step reads as a new search.
  Plan begin(int logType, int step);
  // A matching row of the current page, in row id order.
  void onRow(int rowId, bool firstOfPage);

  int pageIndex() const { return m_pageIndex; }
  int firstId() const { return m_firstId[static_cast<std::size_t>(m_pageIndex)]; }
  int lastId() const { return m_lastId[static_cast<std::size_t>(m_pageIndex)]; }

 private:
  void reset();

  int m_queryLogType = -1;
  int m_pageIndex = 0;
  std::array<int, kMaxPages> m_firstId{};
  std::array<int, kMaxPages> m_lastId{};
};
