#pragma once
// The states of a visit, kept in the `muayenekodu` column of `randevu` and `bekleyen`. The
// values are stored in existing databases and compared exactly; an empty (NULL) value is the
// open appointment or the waiting patient. A positive value that is none of these is the
// number (`muayene.mid`) of the examination that answered an appointment.

namespace pedivo::frontdesk::durum {

// The patient of the appointment has arrived and stands in the waiting list.
inline constexpr int kGeldi = 777777777;
// The examination screen has been opened for the waiting entry: still listed, in bold red.
inline constexpr int kMuayenede = 787878787;
// Closed by hand ("Randevu Gerçekleşti", "Muayene Gerçekleşti").
inline constexpr int kGerceklesti = 999999;

} // namespace pedivo::frontdesk::durum
