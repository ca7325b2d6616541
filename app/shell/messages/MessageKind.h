#pragma once
// What a message box says by its look: the icon, the buttons and, for the two-line kind,
// the layout. The numbers are the ones the box has always been asked for.
enum class MessageKind : int {
  Note = 1,                 // notes, validation errors and refusals: 确定
  Question = 2,             // yes/no questions: 确定 and 取消
  RedNote = 3,              // as Note without an icon, on the red background
  RedTwoLines = 4,          // two lines ("first,second") in red: 确定 and 取消
  QuestionWithDetails = 5,  // as Question without an icon, 取消 replaced by 查看详情
  Success = 6,
  Failure = 7,              // no buttons: the skin's "close" closes it
};
