#pragma once
// What the fire forms' local-loss combo tells while the fittings are not yet drawn: the share of
// the friction loss a fire main, a hydrant branch or a sprinkler branch usually takes.

#include <QString>

inline QString FireLocalLossHint() {
  return QStringLiteral(
      "无详细资料时，管道局部水头损失可按沿程水头损失的10%～30%估算，消防给水干管和室内消火栓可按10%～20%计，"
      "自动喷水等支管较多时可按30%计。");
}
