#pragma once
// How a reply parser ended, returned by every parser: an unreadable reply and an empty one
// look the same in the container, and the data-access reads tell them apart by this.
namespace dal {

enum class ParseEnd {
  Read,     // the reply was JSON and every record was read
  NotJson,  // the reply was not JSON: nothing was read
  Broken,   // a record did not have the shape expected: reading stopped there
  Refused,  // the reply was JSON, but the service said no or sent no data: nothing was read
};

}  // namespace dal
