#pragma once
// The checkpoint dialog: adds a checkpoint, or edits one, with its name, code, building,
// floor, the camera of that floor it is bound to, and a remark. The buildings, floors and
// cameras come from the building cache; a successful save goes into the checkpoint cache.
// The save goes to the server on a worker while the dialog stays on screen, its OK button
// saying it saves. Closing it meanwhile waits for nothing: the save goes on, and its
// outcome goes to the page that opened the dialog (RouteSaveTo). Modal result: 1 after a
// successful save, 2 when closed or cancelled.
#include <functional>
#include <optional>
#include <string>

#include "CommonTools/net/RequestFailure.h"
#include "app/shell/dialogs/DialogMode.h"
#include "app/shell/dialogs/SavingButton.h"
#include "data/records/DigiAreaInfo.h"
#include "data/records/DigiCameraInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CComboUI;
class CControlUI;
}  // namespace SkinUI

class CAddDevicePositionWnd : public SkinUI::WindowImplBase {
 public:
  explicit CAddDevicePositionWnd(DialogMode mode);

  // Edit mode: shows the checkpoint; call after the window is created.
  void LoadPosition(InspectPosDeviceInfo position);
  // Checks the form and sends it: 1 once sent (the dialog closes with 1 when the server
  // stores it, or says it did not); 0 after a refused input (its message shown); -1 when
  // a control is missing or the mode is unknown.
  int Save();

  void Notify(SkinUI::UINotifyRecord& msg) override;

  const InspectPosDeviceInfo& Position() const { return m_position; }

  // Where a save's outcome goes when the dialog is gone by its end: `told` runs on this
  // thread while `page` exists, with whether the server stored the checkpoint (the cache
  // has it then).
  void RouteSaveTo(HWND page, std::function<void(bool saved)> told);
  // What the user is told when the server stored nothing.
  static const wchar_t* SaveFailureText(DialogMode mode);

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void FillBuildingCombo();
  void FillFloorCombo();
  void FillCameraCombo();
  void UpdateRemarkCounter();
  void ChooseBuilding(const std::wstring& name);
  void ChooseCamera(const std::wstring& name);
  // The form as it was sent: the worker's input, and what the record takes once stored.
  struct Form {
    std::string name;
    std::string code;
    std::string remark;
    DigiAreaInfo building;
    DigiCameraInfo camera;
    int floor = 0;
  };
  // The record as the save wrote it.
  static InspectPosDeviceInfo Saved(const InspectPosDeviceInfo& record, int id, const Form& form);
  struct SaveOutcome {
    std::optional<InspectPosDeviceInfo> saved;  // what the server stored, none when nothing
    CommonTools::RequestFailure failure;        // why the write found no reply to read
  };
  void OnSaved(SaveOutcome outcome);
  // The server's refusal, or an answer that stored nothing, keeps the dialog's own text.
  void ShowSaveFailure(const CommonTools::RequestFailure& failure = CommonTools::RequestFailure());
  void SetFormEnabled(bool enabled);

  DialogMode m_mode;
  SkinUI::CControlUI* m_pTitle = nullptr;
  SkinUI::CControlUI* m_pName = nullptr;
  SkinUI::CControlUI* m_pCode = nullptr;
  SkinUI::CComboUI* m_pArea = nullptr;
  SkinUI::CComboUI* m_pFloor = nullptr;
  SkinUI::CComboUI* m_pCamera = nullptr;
  SkinUI::CControlUI* m_pRemark = nullptr;
  SkinUI::CControlUI* m_pRemarkCount = nullptr;
  InspectPosDeviceInfo m_position;
  DigiAreaInfo m_building;
  DigiCameraInfo m_camera;
  // 1-based; 0 while no floor row is chosen (a building without floors).
  int m_floor = 0;
  HWND m_route = nullptr;
  std::function<void(bool)> m_routed;
  SavingButton m_saving;
  platform::WindowWorker m_worker{"checkpointsave"};
};
