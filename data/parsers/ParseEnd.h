#pragma once
// How the reply parser that finished last on this thread ended. The parsers fill the
// caller's container and return nothing, so an unreadable reply and an empty one look
// the same from outside; the data-access result forms read this right after their parser
// returns to tell them apart. A parser that runs others while it reads (a plan's route,
// say) records its own end after theirs.
namespace dal {

enum class ParseEnd {
  Read,     // the reply was JSON and every record was read
  NotJson,  // the reply was not JSON: nothing was read
  Broken,   // a record did not have the shape expected: reading stopped there
};

ParseEnd LastParseEnd();
void RecordParseEnd(ParseEnd end);

}  // namespace dal
