/*
 * Holds the Turkish word pools and fixed tables the demo generator draws from: names, phone
 * formatting, places, clinical texts, illnesses with their drugs and tests, the vaccination
 * schedule, well-child ages, and cash reasons and expenses. Each accessor builds its list once, in
 * a function-local static on its first call, and returns a const reference that stays valid for
 * the rest of the program. Several tables refer to each other by position: hastaliklar() names
 * ilaclar() and tetkikler() entries by index, and asiTakvimi() rows are grouped by position in
 * asiTurleri(). The expense tables reuse reasons from kasaNedenleri(). Inserting or reordering
 * entries shifts those references. Text is written as UTF-8 literals and decoded with
 * QString::fromUtf8.
 */
#include "kelimeler.h"

namespace pedivo::demo::kelimeler {

namespace {

// Decodes each UTF-8 literal and keeps the given order. The literal count is known up front, so
// reserve sizes the list once.
QStringList liste(std::initializer_list<const char *> l)
{
    QStringList s;
    s.reserve(qsizetype(l.size()));
    for (const char *k : l)
        s << QString::fromUtf8(k);
    return s;
}

// Short form for decoding one UTF-8 literal, used in the struct tables where a whole list does not
// fit.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Splits the number into groups of three, two and two digits, zero-padding each group. Example:
// telefon(232, 3456789) gives "(232) 345 67 89", because 3456789 / 10000 = 345, / 100 % 100 = 67
// and % 100 = 89. A number under 1000000 gets a leading zero in its first group; the area code is
// never padded.
QString telefon(int alanKodu, int numara)
{
    return QStringLiteral("(%1) %2 %3 %4")
        .arg(alanKodu)
        .arg(numara / 10000, 3, 10, QLatin1Char('0'))
        .arg(numara / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(numara % 100, 2, 10, QLatin1Char('0'));
}

// Only the exact spellings listed match. Any other string, İzmir included, falls through to 232,
// the same code HastaPlani uses for home numbers. The provinces in ilceler() are İzmir, Manisa,
// Aydın and Balıkesir, so each of them gets a code here.
int alanKodu(const QString &il)
{
    if (il == u("Manisa"))
        return 236;
    if (il == u("Aydın"))
        return 256;
    if (il == u("Balıkesir"))
        return 266;
    return 232;
}

// HastaPlani keeps a reference to this list or erkekAdlari(), chosen by the child's cinsiyet, and
// draws a name from it with Rastgele::sec.
const QStringList &kizAdlari()
{
    static const QStringList l =
        liste({"Zeynep", "Elif",   "Defne",  "Ecrin", "Azra",   "Nehir",  "Asel",   "Eylül",
               "Meryem", "Zehra",  "Ayşe",   "Fatma", "Esma",   "Hira",   "Öykü",   "Duru",
               "Ela",    "İpek",   "Irmak",  "Ada",   "Nisa",   "Ebrar",  "Yağmur", "Beren",
               "Büşra",  "Şevval", "Gülsüm", "Ceren", "Derin",  "Çağla",  "Selin",  "Melis",
               "İrem",   "Sıla",   "Damla",  "Nazlı", "Buse",   "Dilara", "Ezgi",   "Gökçe",
               "Hilal",  "Şule",   "Tuğba",  "Ümran", "Yaren",  "Berra",  "Elvin",  "Miray",
               "Aslı",   "Gizem",  "Nilsu",  "Alya",  "Lina",   "Eslem",  "Rabia",  "Sümeyye",
               "Şeyma",  "Tuana",  "Ilgın",  "Öznur", "Aybüke", "Gülce",  "Işıl",   "Çiğdem"});
    return l;
}

const QStringList &erkekAdlari()
{
    static const QStringList l = liste(
        {"Yusuf",   "Eymen",   "Ömer",    "Mustafa", "Mehmet",   "Ahmet",  "Ali",   "Alparslan",
         "Miraç",   "Göktuğ",  "Kerem",   "Çınar",   "Aras",     "Emir",   "Hamza", "Çağan",
         "İbrahim", "İsmail",  "Şükrü",   "Ümit",    "Ilgaz",    "Ozan",   "Barış", "Burak",
         "Emre",    "Kaan",    "Mert",    "Arda",    "Berk",     "Efe",    "Eren",  "Deniz",
         "Doruk",   "Ege",     "Furkan",  "Gökhan",  "Hakan",    "İlker",  "Kağan", "Koray",
         "Metehan", "Oğuz",    "Onur",    "Poyraz",  "Selim",    "Taha",   "Tuna",  "Uğur",
         "Yiğit",   "Batuhan", "Çağrı",   "Erdem",   "Görkem",   "Serkan", "Tolga", "Volkan",
         "Yavuz",   "Atlas",   "Alperen", "Egemen",  "Muhammed", "Enes",   "Tuğra", "Özgür"});
    return l;
}

// Ela and Nisa also appear in kizAdlari(), so a drawn second name can match the first; HastaPlani
// clears it when that happens.
const QStringList &kizIkinciAdlari()
{
    static const QStringList l =
        liste({"Nur", "Gül", "Su", "Naz", "Sena", "Ela", "İlayda", "Nisa", "Bade", "Ceylin"});
    return l;
}

// Every entry except Can also appears in erkekAdlari(), so a boy's second name matches his first
// more often than a girl's does.
const QStringList &erkekIkinciAdlari()
{
    static const QStringList l =
        liste({"Ali", "Can", "Kaan", "Efe", "Emir", "Eren", "Mert", "Yusuf", "Çağrı", "Özgür"});
    return l;
}

// Surnames are shared by both sexes; a few of them, such as Can and Özgür, are also given names in
// the other lists.
const QStringList &soyadlari()
{
    static const QStringList l =
        liste({"Yılmaz",     "Kaya",    "Demir",    "Şahin",   "Çelik",    "Yıldız",   "Yıldırım",
               "Öztürk",     "Aydın",   "Özdemir",  "Arslan",  "Doğan",    "Kılıç",    "Aslan",
               "Çetin",      "Kara",    "Koç",      "Kurt",    "Özkan",    "Şimşek",   "Polat",
               "Özcan",      "Korkmaz", "Çakır",    "Erdoğan", "Yavuz",    "Can",      "Acar",
               "Şen",        "Aktaş",   "Güler",    "Yalçın",  "Güneş",    "Bozkurt",  "Bulut",
               "Keskin",     "Ünal",    "Turan",    "Gül",     "Özer",     "İnce",     "Tekin",
               "Karakaya",   "Sarı",    "Uçar",     "Aksoy",   "Ateş",     "Kaplan",   "Tuncer",
               "Çiftçi",     "Başaran", "Güven",    "Ekinci",  "Işık",     "Sönmez",   "Toprak",
               "Akın",       "Karaca",  "Gündoğdu", "Durmaz",  "Eroğlu",   "Özgür",    "Erbaş",
               "Tanrıverdi", "Kocabaş", "Akgül",    "Çolak",   "Uysal",    "Ağca",     "Türkmen",
               "Şenol",      "Gökçe",   "Oğuz",     "Dinçer",  "Kahraman", "Altıntaş", "Yüksel",
               "Ergün",      "Soylu",   "Ölmez"});
    return l;
}

// Mothers' given names form their own pool; some of them, such as Zeynep and Elif, also appear in
// kizAdlari().
const QStringList &anneAdlari()
{
    static const QStringList l = liste(
        {"Ayşe",  "Fatma",  "Emine", "Hatice",  "Zeynep", "Elif",  "Merve", "Büşra", "Esra",
         "Özlem", "Gülşen", "Sevgi", "Derya",   "Şule",   "Aylin", "Burcu", "Canan", "Dilek",
         "Ebru",  "Filiz",  "Gamze", "Hülya",   "İlknur", "Kübra", "Leyla", "Melek", "Nur",
         "Pınar", "Seda",   "Tülay", "Yasemin", "Zerrin", "Gönül", "Şenay", "Özge",  "Çiğdem"});
    return l;
}

// Fathers' given names form their own pool; several of them, such as Mehmet, Ahmet and Ali, also
// appear in erkekAdlari().
const QStringList &babaAdlari()
{
    static const QStringList l =
        liste({"Mehmet", "Mustafa", "Ahmet", "Ali",   "Hüseyin", "Hasan",  "İbrahim", "Murat",
               "Emre",   "Serkan",  "Burak", "Onur",  "Gökhan",  "Tolga",  "Oğuz",    "Uğur",
               "Cem",    "Cengiz",  "Erkan", "Fatih", "Hakan",   "İsmail", "Kadir",   "Levent",
               "Mahmut", "Necati",  "Orhan", "Recep", "Selçuk",  "Şükrü",  "Tamer",   "Ümit",
               "Volkan", "Yasin",   "Zafer", "Çetin", "Özgür",   "Bülent", "Sinan",   "Tuncay"});
    return l;
}

// Occupation texts, used as they stand with no further codes attached.
const QStringList &meslekler()
{
    static const QStringList l =
        liste({"Mühendis", "Öğretmen", "Memur",  "Esnaf",  "İşçi",       "Doktor",   "Avukat",
               "Şoför",    "Serbest",  "Polis",  "Emekli", "Muhasebeci", "Bankacı",  "Mimar",
               "Hemşire",  "Subay",    "Çiftçi", "Tüccar", "Eczacı",     "Teknisyen"});
    return l;
}

// Birth places are kept short (one is abbreviated with "Hast.") and include a home birth, "Evde".
const QStringList &dogumYerleri()
{
    static const QStringList l =
        liste({"Devlet Hastanesi", "Doğumevi", "Üniversite Hast.", "Özel Hastane",
               "Şehir Hastanesi", "Eğitim Araş. Hast.", "Özel Tıp Merkezi", "Evde"});
    return l;
}

// Named and numbered streets are mixed, so an entry can contain digits and a slash as well as the
// abbreviations Cad., Sok., Bulvarı and Blv.
const QStringList &sokaklar()
{
    static const QStringList l =
        liste({"Cumhuriyet Cad.",    "Atatürk Cad.",     "İnönü Cad.",   "Gazi Bulvarı",
               "Menekşe Sok.",       "Lale Sok.",        "Papatya Sok.", "Gül Sok.",
               "Çınar Sok.",         "Şehitler Cad.",    "Yalı Cad.",    "Girne Bulvarı",
               "Anadolu Cad.",       "Mimar Sinan Sok.", "Ege Sok.",     "Körfez Cad.",
               "Zübeyde Hanım Cad.", "1711 Sok.",        "6420 Sok.",    "1203/4 Sok.",
               "Manolya Sok.",       "Zambak Sok.",      "Ilgaz Sok.",   "Öğretmenler Cad.",
               "Şair Eşref Blv."});
    return l;
}

// Every neighbourhood name ends in the abbreviation Mah.
const QStringList &mahalleler()
{
    static const QStringList l =
        liste({"Bostanlı Mah.", "Mavişehir Mah.", "Alaybey Mah.", "Erzene Mah.", "Kazımdirik Mah.",
               "Atakent Mah.", "Şemikler Mah.", "Yalı Mah.", "Çamlık Mah.", "Gürçeşme Mah.",
               "Evka 3 Mah.", "İnönü Mah.", "Örnekköy Mah.", "Tuna Mah.", "Üçkuyular Mah."});
    return l;
}

// Allergy texts, drugs and foods alike, in one flat pool.
const QStringList &alerjiler()
{
    static const QStringList l =
        liste({"Penisilin", "İnek sütü proteini", "Yumurta", "Fıstık", "Ev tozu akarı", "Polen",
               "Sefalosporin", "Çilek", "Balık", "Kedi tüyü"});
    return l;
}

// Family-history texts; "Özellik yok" is the entry for no finding.
const QStringList &soygecmisler()
{
    static const QStringList l = liste(
        {"Annede astım", "Babada alerjik rinit", "Ailede tip 2 diyabet", "Annede tiroid hastalığı",
         "Babada hipertansiyon", "Kardeşinde febril konvülsiyon", "Ailede çölyak hastalığı",
         "Özellik yok", "Annede demir eksikliği", "Ailede egzama"});
    return l;
}

// Personal-history texts; this list also has "Özellik yok" as its no-finding entry.
const QStringList &ozgecmisler()
{
    static const QStringList l =
        liste({"Miadında, sorunsuz doğum", "34 haftalık prematüre doğum",
               "Yenidoğan sarılığı, fototerapi aldı", "Doğum sonrası 3 gün yenidoğan yoğun bakım",
               "Geçirilmiş bronşiolit öyküsü", "Febril konvülsiyon öyküsü (1 kez)",
               "Tekrarlayan otit öyküsü", "Kalçada gelişimsel displazi, tedavi edildi", "İkiz eşi",
               "Özellik yok"});
    return l;
}

// Free-text notes for the day, each a full sentence ending with a full stop.
const QStringList &gunlukNotlar()
{
    static const QStringList l =
        liste({"Aşı dolabı sıcaklığı kontrol edildi.", "Hepatit A aşısı siparişi verildi.",
               "Kombi bakımı saat 14:00'te.", "Muhasebeci evrakları almaya gelecek.",
               "Su çiçeği aşısı stoğu azaldı, sipariş verilecek.", "Bilgisayar yedeği alındı.",
               "Laboratuvar sonuçları öğleden sonra gelecek.", "Cumartesi randevuları doldu.",
               "Temizlik personeli bugün gelmedi.", "Elektrik kesintisi 10:00-12:00 arası.",
               "Ecza deposu siparişi teslim alındı.", "Rotavirüs aşısı geldi, buzdolabına konuldu.",
               "Yazıcı toneri bitti.", "Bekleme salonundaki oyuncaklar dezenfekte edildi.",
               "Grip aşısı için arayan velilere dönülecek.",
               "Öğleden sonraki randevular yarım saat kaydırıldı."});
    return l;
}

// Each entry gives a district, its province and two numbers. The provinces used are exactly those
// alanKodu() names, plus İzmir through its default.
const QList<Ilce> &ilceler()
{
    static const QList<Ilce> l = {
        {u("Karşıyaka"), u("İzmir"), 35540, 30},  {u("Bornova"), u("İzmir"), 35040, 12},
        {u("Çiğli"), u("İzmir"), 35610, 12},      {u("Bayraklı"), u("İzmir"), 35530, 10},
        {u("Buca"), u("İzmir"), 35390, 5},        {u("Konak"), u("İzmir"), 35250, 5},
        {u("Karabağlar"), u("İzmir"), 35150, 3},  {u("Menemen"), u("İzmir"), 35660, 5},
        {u("Gaziemir"), u("İzmir"), 35410, 2},    {u("Narlıdere"), u("İzmir"), 35320, 2},
        {u("Balçova"), u("İzmir"), 35330, 2},     {u("Güzelbahçe"), u("İzmir"), 35310, 1},
        {u("Urla"), u("İzmir"), 35430, 1},        {u("Kemalpaşa"), u("İzmir"), 35730, 1},
        {u("Foça"), u("İzmir"), 35680, 2},        {u("Yunusemre"), u("Manisa"), 45030, 2},
        {u("Şehzadeler"), u("Manisa"), 45020, 1}, {u("Bergama"), u("İzmir"), 35700, 1},
        {u("Efeler"), u("Aydın"), 9010, 1},       {u("Altıeylül"), u("Balıkesir"), 10100, 1}};
    return l;
}

// The numbers in this table add up to 100.
const QList<KanGrubu> &kanGruplari()
{
    static const QList<KanGrubu> l = {{u("A Rh(+)"), 37}, {u("0 Rh(+)"), 29}, {u("B Rh(+)"), 14},
                                      {u("AB Rh(+)"), 7}, {u("A Rh(-)"), 6},  {u("0 Rh(-)"), 4},
                                      {u("B Rh(-)"), 2},  {u("AB Rh(-)"), 1}};
    return l;
}

// The numbers in this table also add up to 100.
const QList<SosyalGuvenlik> &sosyalGuvenlikKurumlari()
{
    static const QList<SosyalGuvenlik> l = {{u("SSK"), 45},
                                            {u("Bağ-Kur"), 15},
                                            {u("Emekli Sandığı"), 15},
                                            {u("Özel Sigorta"), 20},
                                            {u("Diğer"), 5}};
    return l;
}

// Indexes into this list are used by hastaliklar() below.
const QList<Ilac> &ilaclar()
{
    // The position comments are the indexes hastaliklar() uses, so new drugs belong at the end;
    // inserting in the middle would move every later reference onto the wrong drug.
    static const QList<Ilac> l = {
        /* 0 */ {u("Parasetamol 120mg/5ml"), u("2,5 ml ateşte 4x1"), u("5 ml ateşte 4x1"),
                 u("7,5 ml ateşte 4x1"), 5},
        /* 1 */
        {u("İbuprofen 100mg/5ml"), u("2,5 ml 3x1 tok"), u("5 ml 3x1 tok"), u("10 ml 3x1 tok"), 5},
        /* 2 */ {u("Amoksisilin 250mg/5ml"), u("2,5 ml 3x1"), u("5 ml 3x1"), u("10 ml 3x1"), 10},
        /* 3 */ {u("Amoksisilin-Klav. 400mg"), u("2,5 ml 2x1"), u("5 ml 2x1"), u("7,5 ml 2x1"), 10},
        /* 4 */ {u("Sefdinir 125mg/5ml"), u("2,5 ml 2x1"), u("5 ml 2x1"), u("7,5 ml 2x1"), 7},
        /* 5 */ {u("Azitromisin 200mg/5ml"), u("2,5 ml 1x1"), u("5 ml 1x1"), u("7,5 ml 1x1"), 3},
        /* 6 */ {u("Salbutamol nebül"), u("1/2 nebül 3x1"), u("1 nebül 3x1"), u("1 nebül 3x1"), 5},
        /* 7 */
        {u("Budesonid nebül 0,5mg"), u("1 nebül 2x1"), u("1 nebül 2x1"), u("1 nebül 2x1"), 7},
        /* 8 */ {u("Setirizin şurup"), u("2,5 ml 1x1"), u("5 ml 1x1"), u("10 ml 1x1"), 10},
        /* 9 */
        {u("Serum fizyolojik damla"), u("Her buruna 2 damla 4x1"), u("Her buruna 2 damla 4x1"),
         u("Her buruna 2 damla 4x1"), 7},
        /* 10 */
        {u("Oral rehidrasyon sıvısı"), u("Her ishalde 50-100 ml"), u("Her ishalde 100-200 ml"),
         u("Her ishalde 200 ml"), 3},
        /* 11 */ {u("Probiyotik damla"), u("5 damla 1x1"), u("1 saşe 1x1"), u("1 saşe 1x1"), 7},
        /* 12 */ {u("Çinko şurup"), u("2,5 ml 1x1"), u("5 ml 1x1"), u("5 ml 1x1"), 10},
        /* 13 */ {u("D vitamini damla"), u("3 damla 1x1"), u("3 damla 1x1"), u("3 damla 1x1"), 30},
        /* 14 */ {u("Demir damla"), u("1 damla/kg 1x1"), u("2,5 ml 1x1 aç"), u("5 ml 1x1 aç"), 30},
        /* 15 */
        {u("Nistatin süspansiyon"), u("1 ml 4x1 ağız içine"), u("2 ml 4x1"), u("2 ml 4x1"), 10},
        /* 16 */
        {u("Çinko oksit krem"), u("Bez değişiminde sürülecek"), u("Günde 3 kez sürülecek"),
         u("Günde 3 kez sürülecek"), 7},
        /* 17 */
        {u("Hidrokortizon %1 krem"), u("İnce tabaka 2x1"), u("İnce tabaka 2x1"),
         u("İnce tabaka 2x1"), 7},
        /* 18 */
        {u("Nemlendirici krem"), u("Günde 2-3 kez"), u("Günde 2-3 kez"), u("Günde 2-3 kez"), 30},
        /* 19 */
        {u("Tobramisin göz damlası"), u("1 damla 4x1"), u("1 damla 4x1"), u("1 damla 4x1"), 7},
        /* 20 */ {u("Laktuloz şurup"), u("2,5 ml 1x1"), u("5 ml 1x1"), u("10 ml 1x1"), 14},
        /* 21 */
        {u("Simetikon damla"), u("10 damla 3x1"), u("10 damla 3x1"), u("10 damla 3x1"), 10},
        /* 22 */ {u("Sefiksim 100mg/5ml"), u("4 ml 1x1"), u("5 ml 1x1"), u("10 ml 1x1"), 7},
        /* 23 */
        {u("Mometazon burun spreyi"), u("Her buruna 1 puf 1x1"), u("Her buruna 1 puf 1x1"),
         u("Her buruna 2 puf 1x1"), 30},
        /* 24 */
        {u("Kalamin losyon"), u("Günde 3 kez sürülecek"), u("Günde 3 kez sürülecek"),
         u("Günde 3 kez sürülecek"), 7},
        /* 25 */ {u("Montelukast 4mg"), u("1x1 akşam"), u("1x1 akşam"), u("5 mg 1x1 akşam"), 30},
    };
    return l;
}

// Indexes into this list are used by hastaliklar() below.
const QList<Tetkik> &tetkikler()
{
    // Entries 13–16 take text results: they have "-" for both limits, zeros for the three numbers
    // and a non-empty list of result texts. Every other entry leaves that list empty. The highest
    // position hastaliklar() refers to here is 16.
    static const QList<Tetkik> l = {
        /* 0 */ {u("Hemoglobin"), u("11"), u("14,5"), u("g/dL; hemogram içinde"), 12.2, 1.2, 1, {}},
        /* 1 */ {u("Lökosit"), u("5000"), u("15000"), u("/mm3"), 10500, 3500, 0, {}},
        /* 2 */ {u("Trombosit"), u("150000"), u("450000"), u("/mm3"), 290000, 70000, 0, {}},
        /* 3 */ {u("CRP"), u("0"), u("5"), u("mg/L"), 9, 12, 1, {}},
        /* 4 */ {u("Sedimantasyon"), u("0"), u("20"), u("mm/saat"), 14, 9, 0, {}},
        /* 5 */ {u("Ferritin"), u("7"), u("140"), u("ng/mL"), 28, 18, 1, {}},
        /* 6 */ {u("Serum demiri"), u("50"), u("120"), u("µg/dL"), 62, 22, 0, {}},
        /* 7 */ {u("TSH"), u("0,7"), u("5,7"), u("mIU/L"), 2.6, 1.1, 2, {}},
        /* 8 */ {u("Serbest T4"), u("0,9"), u("1,7"), u("ng/dL"), 1.25, 0.18, 2, {}},
        /* 9 */ {u("25-OH D vit."), u("20"), u("100"), u("ng/mL"), 24, 10, 1, {}},
        /* 10 */ {u("B12 vitamini"), u("200"), u("900"), u("pg/mL"), 390, 140, 0, {}},
        /* 11 */ {u("Glukoz"), u("70"), u("100"), u("mg/dL; açlık"), 88, 9, 0, {}},
        /* 12 */ {u("ALT"), u("5"), u("45"), u("U/L"), 19, 7, 0, {}},
        /* 13 */
        {u("Tam idrar"),
         u("-"),
         u("-"),
         u("Mikroskopi ile"),
         0,
         0,
         0,
         {u("Normal"), u("Lökosit 5-10"), u("Lökosit bol"), u("Nitrit (+)")}},
        /* 14 */
        {u("İdrar kültürü"),
         u("-"),
         u("-"),
         u("Orta akım idrar"),
         0,
         0,
         0,
         {u("Üreme yok"), u("Üreme yok"), u("E. coli üredi"), u("Kontaminasyon")}},
        /* 15 */
        {u("Gaita"),
         u("-"),
         u("-"),
         u("Mikroskopi, gizli kan"),
         0,
         0,
         0,
         {u("Normal"), u("Lökosit (+)"), u("Gizli kan (-)"), u("Parazit yok")}},
        /* 16 */
        {u("Strep A testi"),
         u("-"),
         u("-"),
         u("Hızlı antijen testi"),
         0,
         0,
         0,
         {u("Negatif"), u("Negatif"), u("Pozitif")}},
        /* 17 */ {u("T. bilirubin"), u("0,3"), u("12"), u("mg/dL; yenidoğan"), 8.5, 3.0, 1, {}},
    };
    return l;
}

const QList<Hastalik> &hastaliklar()
{
    // The immediately invoked lambda fills the static in a single initialisation. The order of
    // ekle calls fixes each illness's index, which is what an illness or follow-up Ziyaret stores
    // in ek, so reordering changes what the stored indexes mean.
    static const QList<Hastalik> l = [] {
        QList<Hastalik> h;
        // alt and ust are ages in months, with ust exclusive in HastaPlani::hastalikSec. kis
        // multiplies the weight in December–March and ilkbahar in April–June. ilac and tetkik hold
        // indexes into ilaclar() and tetkikler(). tetkikOlasiligi is 0 wherever tetkik is empty.
        auto ekle = [&](const char *tani, int alt, int ust, double agirlik, double kis,
                        double ilkbahar, std::initializer_list<const char *> sikayetler,
                        std::initializer_list<const char *> bulgular, const char *tedavi,
                        QList<int> ilac, QList<int> tetkik, double tetkikOlasiligi) {
            Hastalik x;
            x.tani = u(tani);
            x.yasAlt = alt;
            x.yasUst = ust;
            x.agirlik = agirlik;
            x.kis = kis;
            x.ilkbahar = ilkbahar;
            x.sikayetler = liste(sikayetler);
            x.bulgular = liste(bulgular);
            x.tedavi = u(tedavi);
            x.ilaclar = ilac;
            x.tetkikler = tetkik;
            x.tetkikOlasiligi = tetkikOlasiligi;
            h << x;
        };
        // This entry covers 0 up to 216 months with the largest weight, so every child under 216
        // months has at least one illness with a positive weight.
        ekle("Üst solunum yolu enfeksiyonu", 0, 216, 30, 1.6, 1.0,
             {"Burun akıntısı", "Öksürük", "Ateş", "Hapşırma", "Burun tıkanıklığı"},
             {"Farenks hafif hiperemik", "Burun akıntısı mevcut", "Akciğer sesleri doğal"},
             "Bol sıvı, burun temizliği, ateş takibi önerildi.", {0, 9}, {}, 0);
        ekle("Akut tonsillofarenjit", 24, 216, 15, 1.5, 1.0,
             {"Boğaz ağrısı", "Ateş", "Yutma güçlüğü", "İştahsızlık"},
             {"Tonsiller hiperemik ve hipertrofik", "Tonsillerde eksuda", "Servikal LAP mevcut"},
             "10 gün antibiyotik, ateş düşürücü.", {2, 1}, {16}, 0.25);
        ekle("Akut otitis media", 6, 96, 10, 1.5, 1.0, {"Kulak ağrısı", "Ateş", "Huzursuzluk"},
             {"Sağ kulak zarı hiperemik ve bombe", "Sol kulak zarı hiperemik",
              "Bilateral kulak zarı mat"},
             "Antibiyotik, ağrı kesici; 10 gün sonra kulak kontrolü.", {3, 0}, {}, 0);
        ekle("Akut gastroenterit", 0, 216, 10, 0.8, 1.3, {"İshal", "Kusma", "Karın ağrısı", "Ateş"},
             {"Hafif dehidrate", "Barsak sesleri artmış", "Batın rahat, hassasiyet yok"},
             "Oral rehidrasyon, ishal diyeti önerildi.", {10, 11, 12}, {15}, 0.15);
        // Bronchiolitis is limited to 1–23 months and has the largest winter factor, 2.5, against
        // a spring factor of 0.6.
        ekle("Akut bronşiolit", 1, 24, 8, 2.5, 0.6, {"Öksürük", "Hırıltı", "Hızlı nefes alma"},
             {"Yaygın ral ve ronküs", "Ekspiryum uzun", "Subkostal çekilme yok, SpO2 %96"},
             "Nebül tedavisi, burun temizliği, bol sıvı.", {6, 9}, {}, 0);
        ekle("Akut bronşit", 24, 216, 6, 1.8, 0.8, {"Öksürük", "Balgam", "Ateş"},
             {"Kaba ronküsler", "Akciğer sesleri kaba"}, "Bronkodilatör, bol sıvı.", {6, 0}, {}, 0);
        ekle("Pnömoni", 6, 216, 3, 2.0, 0.7, {"Yüksek ateş", "Öksürük", "Hızlı solunum"},
             {"Sağ alt zonda krepitan ral", "Solunum sesleri sol bazalde azalmış"},
             "Yüksek doz amoksisilin, 48 saat sonra kontrol.", {2, 0}, {0, 1, 3}, 0.6);
        // Allergic rhinitis is the case where spring dominates: ilkbahar 2.2 against a winter
        // factor of 0.6.
        ekle("Alerjik rinit", 36, 216, 4, 0.6, 2.2,
             {"Burun kaşıntısı", "Hapşırma", "Burun tıkanıklığı", "Gözlerde sulanma"},
             {"Nazal mukoza soluk ve ödemli", "Allerjik parıltı"}, "Antihistaminik, burun spreyi.",
             {8, 23}, {}, 0);
        ekle("Astım atağı", 36, 216, 3, 1.5, 1.3, {"Öksürük", "Nefes darlığı", "Hışıltı"},
             {"Bilateral wheezing", "Ekspiryum uzun, yardımcı solunum kasları aktif değil"},
             "Nebül tedavisi, kontrol edici tedavi düzenlendi.", {6, 7, 25}, {}, 0);
        ekle("İdrar yolu enfeksiyonu", 0, 216, 3, 1.0, 1.0,
             {"Ateş", "İdrar yaparken yanma", "Sık idrara çıkma", "Karın ağrısı"},
             {"Suprapubik hassasiyet", "Kostovertebral açı hassasiyeti yok"},
             "Antibiyotik, kültür sonucuna göre düzenlenecek.", {22}, {13, 14}, 0.9);
        ekle("Konjonktivit", 0, 216, 3, 1.0, 1.3, {"Gözde kızarıklık", "Gözde çapaklanma"},
             {"Bilateral konjonktival hiperemi", "Pürülan akıntı"}, "Göz damlası, göz hijyeni.",
             {19}, {}, 0);
        ekle("Pişik", 0, 24, 3, 1.0, 1.0, {"Bez bölgesinde kızarıklık", "Huzursuzluk"},
             {"Perianal eritem", "Satellit lezyonlar"}, "Bez bölgesi bakımı anlatıldı.", {16, 15},
             {}, 0);
        ekle("Atopik dermatit", 2, 120, 3, 1.3, 0.9, {"Ciltte kuruluk", "Kaşıntı", "Kızarıklık"},
             {"Yanaklarda ekzematöz lezyonlar", "Fleksural bölgelerde likenifikasyon"},
             "Nemlendirme, kısa süreli topikal steroid.", {18, 17}, {}, 0);
        ekle("Su çiçeği", 12, 144, 1, 1.2, 1.5, {"Ateş", "Kaşıntılı döküntü"},
             {"Farklı evrelerde veziküler döküntü"}, "Semptomatik tedavi, okula gönderilmeyecek.",
             {8, 24, 0}, {}, 0);
        ekle("El-ayak-ağız hastalığı", 6, 72, 2, 0.6, 1.2, {"Ateş", "Ağızda yara", "İştahsızlık"},
             {"Ağızda aftöz lezyonlar, el ve ayakta veziküller"},
             "Bol sıvı, ateş düşürücü, kreşe gönderilmeyecek.", {0}, {}, 0);
        ekle("Demir eksikliği anemisi", 6, 216, 2, 1.0, 1.0,
             {"Solukluk", "İştahsızlık", "Halsizlik"}, {"Cilt ve mukozalar soluk", "Taşikardi yok"},
             "Demir tedavisi 3 ay, kontrol hemogram.", {14}, {0, 5, 6}, 0.9);
        ekle("Kabızlık", 6, 216, 3, 1.0, 1.0, {"Kabızlık", "Karın ağrısı", "Sert dışkılama"},
             {"Batın rahat, sol alt kadranda fekal kitle"}, "Lifli beslenme, bol sıvı, laktuloz.",
             {20}, {}, 0);
        // Applies only to 0–3 months, because the upper bound 4 is exclusive.
        ekle("İnfantil kolik", 0, 4, 3, 1.0, 1.0, {"Aşırı ağlama", "Huzursuzluk", "Gaz sancısı"},
             {"Fizik muayene doğal", "Kilo alımı yeterli"}, "Aileye kolik hakkında bilgi verildi.",
             {21}, {}, 0);
        ekle("Oral pamukçuk", 0, 12, 2, 1.0, 1.0, {"Ağızda beyaz plaklar", "Emmede isteksizlik"},
             {"Dil ve yanak mukozasında silinmeyen beyaz plaklar"}, "Antifungal tedavi.", {15}, {},
             0);
        ekle("Viral enfeksiyon", 0, 216, 8, 1.4, 1.0, {"Ateş", "Halsizlik", "İştahsızlık"},
             {"Odak saptanmadı", "Farenks hafif hiperemik"}, "Ateş takibi, bol sıvı.", {0, 1},
             {0, 3}, 0.15);
        ekle("Akut sinüzit", 48, 216, 2, 1.6, 1.0,
             {"Burun akıntısı", "Baş ağrısı", "Geniz akıntısı", "Öksürük"},
             {"Arka duvarda pürülan akıntı", "Sinüs hassasiyeti"}, "Antibiyotik 10 gün.", {3, 9},
             {}, 0);
        // This entry and the next have no drugs, a test probability of 1.0 and the smallest
        // weight, 0.5.
        ekle("Tiroid kontrolü", 12, 216, 0.5, 1.0, 1.0, {"Halsizlik", "Kilo alımı"},
             {"Tiroid bezi palpe edilmedi"}, "Tetkik sonucuna göre değerlendirilecek.", {}, {7, 8},
             1.0);
        ekle("Büyüme geriliği şüphesi", 12, 216, 0.5, 1.0, 1.0, {"Kilo alamama", "İştahsızlık"},
             {"Boy ve kilo persentilleri düşük seyirli"}, "Beslenme önerileri, tetkik istendi.", {},
             {0, 5, 7, 9, 10, 12}, 1.0);
        return h;
    }();
    return l;
}

// The age bands are under 6 months, 6–11, 12–35, and 36 and over. Each list has four entries, and
// "Yalnız anne sütü" appears twice in the first. The caller gets a reference to one of the four
// statics.
const QStringList &beslenme(int ayYas)
{
    static const QStringList yeni =
        liste({"Yalnız anne sütü", "Yalnız anne sütü", "Anne sütü + formül mama", "Formül mama"});
    static const QStringList ekGida = liste({"Anne sütü + ek gıda", "Anne sütü + ek gıda",
                                             "Formül mama + ek gıda", "Ek gıdaya geçiş iyi"});
    static const QStringList kucuk =
        liste({"Aile sofrası + anne sütü", "Aile sofrası, süt 500 ml/gün", "Aile sofrası",
               "Seçici yemek yiyor"});
    static const QStringList buyuk = liste({"Aile sofrası", "Dengeli beslenme önerildi",
                                            "Seçici yemek yiyor", "Şekerli gıda tüketimi fazla"});
    if (ayYas < 6)
        return yeni;
    if (ayYas < 12)
        return ekGida;
    if (ayYas < 36)
        return kucuk;
    return buyuk;
}

const QList<AsiTuru> &asiTurleri()
{
    // There are 11 types. Each type's second number equals the number of asiTakvimi() rows whose
    // first value is that type's position; for example, DaBT-İPA-Hib at position 2 has four rows.
    // Rotavirüs, the type marked ücretli, is the only one whose flag is true.
    static const QList<AsiTuru> l = {
        {u("Hepatit B"), 1, 3, u("Doğumda, 1. ve 6. ayda"), false, {}},
        {u("BCG"), 0, 1, u("2. ayda"), false, u("Sol kol intradermal")},
        {u("DaBT-İPA-Hib"), 2, 4, u("2., 4., 6. aylarda; rapel 18. ayda"), false, {}},
        {u("KPA"), 2, 3, u("2. ve 4. ayda; rapel 12. ayda"), false, {}},
        {u("OPA"), 12, 2, u("6. ve 18. aylarda"), false, u("Ağızdan")},
        {u("KKK"), 36, 2, u("12. ayda; rapel 48. ayda"), false, u("Sağ kol deri altı")},
        {u("Su Çiçeği"), 0, 1, u("12. ayda"), false, u("Sol kol deri altı")},
        {u("Hepatit A"), 6, 2, u("18. ve 24. aylarda"), false, {}},
        {u("DaBT-İPA"), 0, 1, u("48. ayda"), false, {}},
        {u("Td"), 0, 1, u("13 yaşında"), false, {}},
        {u("Rotavirüs"), 2, 2, u("2. ve 4. ayda (ücretli)"), true, u("Ağızdan")},
    };
    return l;
}

const QList<AsiDozu> &asiTakvimi()
{
    // 22 rows, one per kDozSayisi slot in Hasta::dozlar, grouped by type in asiTurleri() order.
    // The last value of each row agrees with the months in that type's text: Hepatit B has 0, 1
    // and 6, and Td has 156, which is 13 years.
    static const QList<AsiDozu> l = {
        {0, 0, 0},  {0, 1, 1},   {0, 2, 6},  {1, 0, 2},  {2, 0, 2},  {2, 1, 4},
        {2, 2, 6},  {2, 3, 18},  {3, 0, 2},  {3, 1, 4},  {3, 3, 12}, {4, 0, 6},
        {4, 1, 18}, {5, 0, 12},  {5, 3, 48}, {6, 0, 12}, {7, 0, 18}, {7, 1, 24},
        {8, 0, 48}, {9, 0, 156}, {10, 0, 2}, {10, 1, 4},
    };
    return l;
}

const QList<int> &saglamCocukAylari()
{
    // Ages in months, ascending. HastaPlani relies on this order to stop at the first due date
    // past leaving. Position 0 is never scheduled because the registration visit stands in for it.
    // A well visit's ek stores the position, not the month.
    static const QList<int> l = {0,  1,  2,  4,  6,   9,   12,  15,  18,  24,  30,  36,  48,
                                 60, 72, 84, 96, 108, 120, 132, 144, 156, 168, 180, 192, 204};
    return l;
}

const QStringList &kasaNedenleri()
{
    // Every reason used in aylikGiderler() and araGiderler() appears in this list.
    static const QStringList l = liste({"Muayene Ücreti", "Aşı Ücreti",
                                        "Tetkik Ücreti",  "Kira",
                                        "Elektrik",       "Su",
                                        "Doğalgaz",       "Telefon-İnternet",
                                        "Personel Maaşı", "SGK Primi",
                                        "Vergi",          "Muhasebe",
                                        "Tıbbi Malzeme",  "Aşı Alımı",
                                        "Kırtasiye",      "Temizlik",
                                        "Bakım-Onarım",   "Bankaya Yatırılan",
                                        "Diğer Gelir",    "Diğer Gider"});
    return l;
}

const QStringList &odemeSekilleri()
{
    static const QStringList l = liste({"Nakit", "Kart", "Banka", "Senet"});
    return l;
}

const QList<Gider> &aylikGiderler()
{
    // The first text of each row is a kasaNedenleri() entry. The two Personel Maaşı rows share
    // that reason and differ only in their description and amount.
    static const QList<Gider> l = {
        {u("Kira"), u("Muayenehane kirası"), 25000, 1, false, true},
        {u("Personel Maaşı"), u("Sekreter maaşı"), 30000, 3, false, true},
        {u("Personel Maaşı"), u("Hemşire maaşı"), 35000, 3, false, true},
        {u("SGK Primi"), u("Personel SGK primleri"), 22000, 20, false, true},
        {u("Elektrik"), u("Elektrik faturası"), 3500, 12, false, false},
        {u("Su"), u("Su faturası"), 900, 14, false, false},
        {u("Doğalgaz"), u("Doğalgaz faturası"), 1500, 16, true, false},
        {u("Telefon-İnternet"), u("Telefon ve internet faturası"), 1200, 18, false, false},
        {u("Muhasebe"), u("Muhasebe ücreti"), 4000, 10, false, true},
    };
    return l;
}

const QList<AraGider> &araGiderler()
{
    // The first text of each row is again a kasaNedenleri() entry, so these movements fall under
    // the same reasons as the monthly expenses.
    static const QList<AraGider> l = {
        {u("Tıbbi Malzeme"), u("Enjektör, eldiven, spatül"), 4500, 0.8},
        {u("Aşı Alımı"), u("Rotavirüs aşısı alımı"), 18000, 0.5},
        {u("Kırtasiye"), u("Reçete ve kırtasiye malzemesi"), 1200, 0.4},
        {u("Temizlik"), u("Temizlik malzemesi"), 1500, 0.6},
        {u("Bakım-Onarım"), u("Klima bakımı"), 3000, 0.1},
        {u("Vergi"), u("Geçici vergi"), 60000, 0.25},
        {u("Bankaya Yatırılan"), u("Kasadan bankaya yatırılan"), 80000, 0.7},
        {u("Diğer Gider"), u("Bekleme salonu için oyuncak"), 2500, 0.05},
    };
    return l;
}

} // namespace pedivo::demo::kelimeler
