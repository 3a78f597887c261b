#pragma once
// The states of a visit live with the visit store; the front desk speaks of them as durum::.

#include "data/ziyaretdeposu.h"

namespace pedivo::frontdesk {
namespace durum = data::durum;
} // namespace pedivo::frontdesk
