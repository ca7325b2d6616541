/*
 * A dialog that adds or edits a patrol-point device. OnSkinBuilt finds the controls and fills the
 * buildings from g_mapDigiArea, highest id first. Each itemselect then keeps m_building, m_floor
 * and m_camera in step with the combos: a building refills the floors, and a floor refills its
 * cameras. LoadPosition drives those same selections for an existing record. Save checks the form,
 * disables it and runs the server call on m_worker, which also puts the stored record into
 * g_mapInspectPosDevice; OnSaved re-enables the form and either closes with 1 or shows why the
 * save failed.
 */
#include "app/management/CAddDevicePositionWnd.h"

#include <optional>
#include <string>
#include <utility>

#include "app/management/ComboRows.h"
#include "app/management/BlankText.h"
#include "app/shell/SavableText.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/popups/CComboUI.h"

namespace {

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;

// Control texts are wide, and the records and server calls take GBK.
std::string TextOf(const SkinUI::CControlUI* control) { return WideToGbk(control->GetText().GetData()); }

}  // namespace

// Floor 1 matches the empty camera that FillCameraCombo sets when a floor has no cameras.
CAddDevicePositionWnd::CAddDevicePositionWnd(DialogMode mode) : m_mode(mode) { m_camera.buildingFloor = 1; }

LPCTSTR CAddDevicePositionWnd::GetWindowClassName() const { return L"CAddDevicePositionWnd"; }

SkinUI::CUIString CAddDevicePositionWnd::GetSkinXmlName() const { return L"AddDevicePositionWnd.xml"; }

void CAddDevicePositionWnd::OnSkinBuilt() {
  m_pTitle = m_pm.FindControl(L"lab_title");
  m_pName = m_pm.FindControl(L"Edit_Name");
  // What is typed first goes into the first field, not to the close button.
  if (m_pName != nullptr) m_pm.SetFocusNeeded(m_pName);
  m_pCode = m_pm.FindControl(L"Edit_code");
  m_pArea = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_Area");
  m_pFloor = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_Position");
  m_pCamera = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_Cam");
  m_pRemark = m_pm.FindControl(L"Edit_remark");
  m_pRemarkCount = m_pm.FindControl(L"lb_remark_count");
  if (m_mode == DialogMode::Edit && m_pTitle != nullptr) m_pTitle->SetText(L"编辑巡更点设备");
  FillBuildingCombo();
  // The selection's notification fills the floors and the cameras of the first building.
  if (m_pArea != nullptr) m_pArea->SelectItem(0);
}

void CAddDevicePositionWnd::FillBuildingCombo() {
  if (m_pArea == nullptr) return;
  m_pArea->RemoveAll();
  // The cache is read into a local map, and the rows are added from it.
  const std::map<int, DigiAreaInfo> buildings = g_mapDigiArea.Copy();
  for (auto it = buildings.rbegin(); it != buildings.rend(); ++it) {
    // Each row carries the building id as its second value, and the rows run in descending key
    // order, which LoadPosition relies on.
    ComboRows::Add(m_pArea, GbkToWide(it->second.buildingName), std::to_wstring(it->first));
  }
}

void CAddDevicePositionWnd::FillFloorCombo() {
  if (m_pFloor == nullptr) return;
  m_pFloor->RemoveAll();
  // Row i stands for floor i + 1, the same mapping the itemselect handler uses.
  for (int floor = 1; floor <= m_building.floorNumber; ++floor) {
    ComboRows::Add(m_pFloor, std::to_wstring(floor) + L"层");
  }
  // A building without floors leaves none chosen.
  if (m_pFloor->GetCount() == 0) m_floor = 0;
  // Selecting the first row raises the itemselect that sets m_floor and fills the cameras; with no
  // rows, m_floor stays 0.
  m_pFloor->SelectItem(0);
}

void CAddDevicePositionWnd::FillCameraCombo() {
  if (m_pCamera == nullptr) return;
  m_pCamera->RemoveAll();
  for (const DigiCameraInfo& camera : m_building.listCamera) {
    // Only cameras on the chosen floor are listed.
    if (camera.buildingFloor == m_floor) ComboRows::Add(m_pCamera, GbkToWide(camera.cameraName));
  }
  if (m_pCamera->GetCount() > 0) {
    m_pCamera->SelectItem(0);
    return;
  }
  // With no camera on the floor, the camera returns to the empty one with floor 1, as the
  // constructor leaves it.
  m_camera = DigiCameraInfo();
  m_camera.buildingFloor = 1;
}

void CAddDevicePositionWnd::UpdateRemarkCounter() {
  if (m_pRemark == nullptr || m_pRemarkCount == nullptr) return;
  // The remark's length is shown against 40; for example, 12 characters read "12/40".
  m_pRemarkCount->SetText((std::to_wstring(m_pRemark->GetText().GetLength()) + L"/40").c_str());
}

void CAddDevicePositionWnd::ChooseBuilding(const std::wstring& name) {
  const std::string gbkName = WideToGbk(name);
  const std::map<int, DigiAreaInfo> buildings = g_mapDigiArea.Copy();
  // Buildings are matched by name, highest id first, so among same-named buildings the highest id
  // wins; with no match, the previous m_building stays.
  for (auto it = buildings.rbegin(); it != buildings.rend(); ++it) {
    if (it->second.buildingName != gbkName) continue;
    m_building = it->second;
    break;
  }
  FillFloorCombo();
  FillCameraCombo();
}

void CAddDevicePositionWnd::ChooseCamera(const std::wstring& name) {
  const std::string gbkName = WideToGbk(name);
  // The whole building's list is searched, not only the current floor, and the first camera with
  // the name is taken; with no match, the previous camera stays.
  for (const DigiCameraInfo& camera : m_building.listCamera) {
    if (camera.cameraName != gbkName) continue;
    m_camera = camera;
    return;
  }
}

void CAddDevicePositionWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"click") {
    if (name == L"btn_close" || name == L"btn_Cancel") {
      Close(2);
      return;
    }
    if (name != L"btn_Ok") return;
    // Save returns -1 when controls are missing or the mode is neither add nor edit, 0 when a
    // check has already shown its message, and 1 when a save was started or is already under way.
    if (Save() < 0) ShowSaveFailure();
    return;
  }
  if (msg.sType == L"itemselect") {
    if (name == L"Comb_Area") {
      ChooseBuilding(msg.pSender->GetText().GetData());
    } else if (name == L"Comb_Position") {
      // Row 0 is floor 1.
      m_floor = m_pFloor->GetCurSel() + 1;
      FillCameraCombo();
    } else if (name == L"Comb_Cam") {
      ChooseCamera(msg.pSender->GetText().GetData());
    }
    return;
  }
  if (msg.sType == L"textchanged" && name == L"Edit_remark") UpdateRemarkCounter();
}

void CAddDevicePositionWnd::LoadPosition(InspectPosDeviceInfo position) {
  // The record is kept even when controls are missing, so Saved can still build on its other
  // fields.
  m_position = std::move(position);
  if (m_pName == nullptr || m_pCode == nullptr || m_pArea == nullptr || m_pFloor == nullptr || m_pCamera == nullptr) {
    return;
  }
  const std::wstring name = GbkToWide(m_position.strName);
  m_pName->SetText(name.c_str());
  m_pName->SetToolTip(name.c_str());
  if (m_pRemark != nullptr) m_pRemark->SetText(GbkToWide(m_position.strReserve).c_str());
  UpdateRemarkCounter();

  // Rows in the combo's order, highest building id first; a missing one is one past the end.
  int buildingRow = 0;
  const std::map<int, DigiAreaInfo> buildings = g_mapDigiArea.Copy();
  // For example, with building ids 3, 5 and 9 the rows read 9, 5, 3: area 5 gives row 1, and an id
  // not in the cache gives row 3.
  for (auto it = buildings.rbegin(); it != buildings.rend() && it->first != m_position.iAreaID; ++it) {
    ++buildingRow;
  }
  // This selection's notification sets m_building and refills the floors before the floor is
  // chosen.
  m_pArea->SelectItem(buildingRow);
  // For example, floor 3 is row 2; its notification sets m_floor and refills the cameras before
  // the camera row is counted below.
  m_pFloor->SelectItem(m_position.ifloor - 1);
  m_pCode->SetText(GbkToWide(m_position.strCode).c_str());

  int cameraRow = 0;
  // Counting uses the same floor filter as FillCameraCombo, so the index matches the combo's rows;
  // a camera that is not found gives one past the end.
  for (const DigiCameraInfo& camera : m_building.listCamera) {
    if (camera.buildingFloor != m_floor) continue;
    if (camera.cameraName == m_position.strCamName) break;
    ++cameraRow;
  }
  m_pCamera->SelectItem(cameraRow);
}

InspectPosDeviceInfo CAddDevicePositionWnd::Saved(const InspectPosDeviceInfo& record, int id, const Form& form) {
  // The result starts from the loaded record, so fields the form does not hold are kept; on add,
  // the id comes from the server.
  InspectPosDeviceInfo saved = record;
  saved.iID = id;
  saved.strName = form.name;
  saved.strCode = form.code;
  saved.ifloor = form.floor;
  saved.iAreaID = form.building.buildingId;
  saved.strAreaName = form.building.buildingName;
  saved.strCameraID = form.camera.equipmentId;
  saved.strCamName = form.camera.cameraName;
  saved.strCamIp = form.camera.cameraIp;
  saved.strCamAccount = form.camera.account;
  saved.strCamPassword = form.camera.password;
  saved.CamPort = form.camera.cameraPort;
  saved.CamBrand = form.camera.cameraBrandId;
  saved.strReserve = form.remark;
  return saved;
}

int CAddDevicePositionWnd::Save() {
  if (m_pName == nullptr || m_pCode == nullptr || m_pArea == nullptr || m_pFloor == nullptr || m_pCamera == nullptr) {
    return -1;
  }
  // While a save is in flight, OK returns 1 without sending a second request.
  if (m_worker.Busy()) return 1;
  if (!CheckSavableTexts(m_hWnd, {m_pName, m_pCode, m_pRemark})) return 0;
  Form form;
  form.name = TextOf(m_pName);
  const std::string area = TextOf(m_pArea);
  form.code = TextOf(m_pCode);
  form.remark = m_pRemark != nullptr ? TextOf(m_pRemark) : std::string();
  // A name made only of blanks, including full-width spaces, is refused.
  if (BlankText::IsBlank(form.name)) {
    ShowMessage(L"名称不能为空!", m_hWnd, MessageKind::Note);
    return 0;
  }
  // The area is the combo's text, which is empty when the cache has no buildings.
  if (area.empty()) {
    ShowMessage(L"区域不能为空!", m_hWnd, MessageKind::Note);
    return 0;
  }
  if (BlankText::IsBlank(form.code)) {
    ShowMessage(L"设备编码不能为空!", m_hWnd, MessageKind::Note);
    return 0;
  }
  // A building without floors would store a floor that does not exist.
  if (m_floor < 1) {
    ShowMessage(L"位置不能为空!", m_hWnd, MessageKind::Note);
    return 0;
  }
  if (m_mode != DialogMode::Add && m_mode != DialogMode::Edit) return -1;
  form.building = m_building;
  form.camera = m_camera;
  form.floor = m_floor;

  SetFormEnabled(false);
  // The cache takes what the server stored on the worker: a dialog closed meanwhile
  // loses nothing the server holds.
  m_worker.Start(
      m_hWnd,
      [form, add = m_mode == DialogMode::Add, record = m_position] {
        DAL_PatrolServer server;
        const DigiCameraInfo& camera = form.camera;
        const DalResult<int> result =
            add ? server.DAL_InspectPosDevice_Add(form.name, form.building.buildingId, form.floor, camera.equipmentId,
                                                  form.code, camera.cameraName, camera.cameraIp, camera.account,
                                                  camera.password, camera.cameraPort, camera.cameraBrandId,
                                                  form.remark)
                : server.DAL_InspectPosDevice_Update(record.iID, form.name, form.building.buildingId, form.floor,
                                                     camera.equipmentId, form.code, camera.cameraName,
                                                     camera.cameraIp, camera.account, camera.password,
                                                     camera.cameraPort, camera.cameraBrandId, form.remark);
        // The server answers 0 when it stored nothing, as well as -1.
        if (!result.Ok()) return SaveOutcome{std::nullopt, result.Failure()};
        // With a value of zero or below, the outcome has no record and a default-built failure,
        // and OnSaved passes that failure to ShowSaveFailure.
        if (result.Value() <= 0) return SaveOutcome{};
        InspectPosDeviceInfo saved = Saved(record, add ? result.Value() : record.iID, form);
        // The cache is keyed by id, so an edit replaces the entry it had.
        g_mapInspectPosDevice.Put(saved.iID, saved);
        return SaveOutcome{std::move(saved), CommonTools::RequestFailure()};
      },
      [this](SaveOutcome outcome) { OnSaved(std::move(outcome)); }, m_route,
      [told = m_routed](const SaveOutcome& outcome) {
        if (told) told(outcome.saved.has_value());
      });
  return 1;
}

void CAddDevicePositionWnd::RouteSaveTo(HWND page, std::function<void(bool saved)> told) {
  m_route = page;
  m_routed = std::move(told);
}

const wchar_t* CAddDevicePositionWnd::SaveFailureText(DialogMode mode) {
  return mode == DialogMode::Add ? L"添加失败，请检查巡更点名称或编号是否已存在!"
                                 : L"编辑失败，请检查巡更点名称或编号是否已存在!";
}

void CAddDevicePositionWnd::OnSaved(SaveOutcome outcome) {
  SetFormEnabled(true);
  if (!outcome.saved) {
    ShowSaveFailure(outcome.failure);
    return;
  }
  m_position = std::move(*outcome.saved);
  Close(1);
}

void CAddDevicePositionWnd::ShowSaveFailure(const CommonTools::RequestFailure& failure) {
  // Refusals, and outcomes with no failure, get the mode's fixed text about a name or code already
  // in use; other failures are worded by FailureWords with the add or edit verb.
  if (failure.Failed() && failure.Kind() != CommonTools::FailureKind::Refused) {
    ShowMessage(FailureWords::OfWrite(failure, m_mode == DialogMode::Add ? L"添加" : L"编辑"), m_hWnd,
                MessageKind::Failure);
    return;
  }
  ShowMessage(SaveFailureText(m_mode), m_hWnd, MessageKind::Failure);
}

// While the save is on its way the form takes no input: OK is not sent twice, and the
// fields show what was sent.
void CAddDevicePositionWnd::SetFormEnabled(bool enabled) {
  // The combos are cast to CControlUI so that the initializer list holds a single type.
  for (SkinUI::CControlUI* control : {m_pName, m_pCode, static_cast<SkinUI::CControlUI*>(m_pArea),
                                      static_cast<SkinUI::CControlUI*>(m_pFloor),
                                      static_cast<SkinUI::CControlUI*>(m_pCamera), m_pRemark}) {
    if (control != nullptr) control->SetEnabled(enabled);
  }
  // The saving indicator appears on OK while the form is disabled and goes away when it is enabled
  // again.
  m_saving.Show(m_pm.FindControl(L"btn_Ok"), !enabled);
}
