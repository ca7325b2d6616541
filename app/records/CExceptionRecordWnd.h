#pragma once
// The modal dialog in which a plan's people record what went wrong in one run: a box per
// checkpoint record for its anomaly, a remark (its length counted against 100) and
// pictures, kept on the picture service and copied locally to be shown as tiles, opened
// full screen, copied out into a folder, uploaded and deleted. Only the plan's own
// people may change it, and only while the run is under way or later on its day. It
// closes with 1 after a save, 2 when closed or cancelled.
//
// It shows at once: the record, the pictures, the save, the uploads and the deletes go to
// the server off its thread, and what a job reads or would repeat takes no input while it
// runs. A save says so on its 确定; closing the dialog meanwhile waits for nothing: the
// writes go on, and their outcome goes to the window that opened it (RouteSaveTo).
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/records/RunPictures.h"
#include "app/shell/dialogs/SavingButton.h"
#include "data/exchange/DalResult.h"
#include "data/records/ExceptionRecordInfo.h"
#include "data/records/RecordAreaInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CTileLayoutUI;
}

class CExceptionRecordWnd : public SkinUI::WindowImplBase {
 public:
  // The areas of the run with their checkpoint records, as the plan execution view has
  // them, and the run key "YYYY-MM-DD/HH:MM-HH:MM".
  CExceptionRecordWnd(std::list<RecordAreaInfo> areas, int planId, std::string runKey);
  ~CExceptionRecordWnd() override;

  // Where a save's outcome goes when the dialog is gone by its end: `told` runs on this
  // thread while `page` exists, with whether the server took every write.
  void RouteSaveTo(HWND page, std::function<void(bool saved)> told);

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  void OnSkinBuilt() override;
  SkinUI::CUIString GetSkinXmlName() const override;

 private:
  // 1 not started, 2 under way, 4 over on its day, 3 over on another day.
  int GetRunPhase() const;
  bool IsPlanPerson() const;
  void ShowReadOnly();
  void FillCheckpointItems();
  void FillPictureTiles();
  void ShowPicturesState();
  void LoadRecord();
  void EnableSave(bool enabled);
  void RefreshPictures();
  void StartPictureJob(std::function<std::wstring()> change);
  void EnablePictureControls(bool enabled);
  void ShowPicturesRow();
  void CountRemark();
  void FocusRemark();
  // Closes the dialog with 1 once the server took every write; a refusal keeps it open.
  void Save();
  void SetSaving(bool saving);
  void UploadPictures();
  std::vector<std::string> ChoosePictures() const;
  static std::wstring RefusalOfChoice(const std::vector<std::string>& paths);
  void SavePictures();
  std::string ChooseSaveFolder() const;
  bool CopyPictureFile(const std::string& target) const;
  void DeletePicture(const std::string& name);
  void ViewPicture(const std::string& name) const;

  SkinUI::CControlUI* m_pRemark = nullptr;
  SkinUI::CTileLayoutUI* m_pCheckpoints = nullptr;
  SkinUI::CTileLayoutUI* m_pPictures = nullptr;
  int m_nPlanId;
  ExceptionRecordInfo m_record;
  std::string m_strTimeKey;
  std::list<RecordAreaInfo> m_listAreas;
  RunPictures m_pictures;
  enum class PicturesRead { UnderWay, Answered, Failed };
  // A run without a proper key is never read: it has no pictures.
  PicturesRead m_picturesRead = PicturesRead::Answered;
  int m_nEditable = 0;
  bool m_saving = false;
  SavingButton m_savingButton;
  HWND m_route = nullptr;
  std::function<void(bool)> m_routed;

  // What a save sends, read from the dialog before the writes go off its thread.
  struct SaveJob {
    struct Outcome {
      bool refused = false;
      int addedId = -1;  // the record the save added, -1 for none
      CommonTools::RequestFailure failure;  // the first write that found no reply to read
      // A save that threw is told as refused, never as done.
      static Outcome Thrown(const std::string& what) {
        return Outcome{true, -1, CommonTools::RequestFailure::Thrown(what)};
      }
      void Refuse(const DalResult<int>& written) {
        refused = true;
        if (!failure.Failed() && !written.Ok()) failure = written.Failure();
      }
    };
    int planId = 0;
    std::string timeKey;
    ExceptionRecordInfo record;
    std::string remark;
    std::vector<std::pair<RecordPositionInfo, int>> records;  // with the anomaly to write
    Outcome Run() const;
  };

  // Last: they end before the members their `done` reports to.
  platform::WindowWorker m_recordFetch{"exception rec"};
  platform::WindowWorker m_pictureFetch{"run pictures"};
  platform::WindowWorker m_saveWorker{"exception save"};
};
