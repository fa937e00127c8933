#pragma once
// 管嘴出流: outflow through a short nozzle of a pipe size chosen from the pipe table.

#include "UnitOutflowForm.h"

class TPipeSectionRows;

class TForm01013 : public TOutflowForm {
  Q_OBJECT
 public:
  TForm01013();
  TPipeSectionRows* Pipe() const { return pipe_; }

 protected:
  void FormCreate() override;
  void AddOpeningKeys(const TParamDict& typed, TParamDict& out) override;

 private:
  TPipeSectionRows* pipe_ = nullptr;
};
