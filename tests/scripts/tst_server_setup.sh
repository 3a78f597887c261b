#!/usr/bin/env bash
# scripts/server-setup against the local PostgreSQL server, with every statement of its sessions
# asked to be logged (PGOPTIONS): names the server keeps for itself, and names that are not
# names, are refused before any statement reaches the server; a valid run sets up a role that
# logs in with the printed password, and the server's log never holds that password nor its
# verifier. Uses a database and a role of its own, dropped at the end.
#
#   tst_server_setup.sh <path of scripts/server-setup>
# Exit 77 (skipped) without root rights, a running local server or its log.
set -uo pipefail
kurulum=${1:?server-setup yolu}
log=${PEDIVO_PG_LOG:-/var/log/postgresql/postgresql-15-main.log}

atla() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || atla "root değil"
command -v psql >/dev/null || atla "psql yok"
runuser -u postgres -- psql -X -qAtc 'SELECT 1' >/dev/null 2>&1 || atla "yerel sunucu çalışmıyor"
[ -r "$log" ] || atla "sunucu günlüğü okunamıyor: $log"

ek="$(date +%s)_$$"
db="pedivo_kurulum_$ek"
role="pedivo_kurulum_$ek"
hata=0
fail() { echo "FAIL: $*"; hata=1; }
temizle() {
  runuser -u postgres -- psql -X -q -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1
  runuser -u postgres -- psql -X -q -c "DROP ROLE IF EXISTS $role" >/dev/null 2>&1
}
trap temizle EXIT

# What the server logged since `bas` (a byte offset of the log).
yeni_gunluk() { tail -c +"$(( $1 + 1 ))" "$log"; }
export PGOPTIONS='-c log_statement=all -c log_min_error_statement=debug5'

# Refused before the server hears of them.
while IFS='|' read -r aciklama secenekler iz; do
  [ -n "$aciklama" ] || continue
  bas=$(stat -c %s "$log")
  # shellcheck disable=SC2086
  cikti=$(bash "$kurulum" $secenekler </dev/null 2>&1); kod=$?
  sleep 0.5
  [ "$kod" -eq 2 ] || fail "$aciklama: çıkış kodu $kod (2 beklenirdi): $cikti"
  yeni_gunluk "$bas" | grep -qF -- "$iz" && fail "$aciklama: sunucuya bir komut gitti"
  echo "ok: $aciklama: $cikti"
done <<CASES
ayrılmış rol adı|--database $db --user pg_muayene|pg_muayene
rol public|--database $db --user public|$db
büyük harfli ad|--database $db --user Muayene|$db
rakamla başlayan ad|--database $db --user 1muayene|$db
ayrılmış şema öneki|--database $db --user $role --schema-prefix pg_x|$role
CASES

# A valid run: the role logs in with the printed password; the log holds neither it nor its
# verifier.
bas=$(stat -c %s "$log")
cikti=$(bash "$kurulum" --database "$db" --user "$role" </dev/null 2>&1); kod=$?
[ "$kod" -eq 0 ] || fail "geçerli ad: çıkış kodu $kod: $cikti"
sifre=$(printf '%s\n' "$cikti" | sed -n 's/^  Şifre: *//p' | head -n1)
[ "${#sifre}" -ge 12 ] || fail "şifre çıktıda yok: $cikti"
sifre2=""
if [ -n "$sifre" ]; then
  giren=$(PGOPTIONS= PGPASSWORD="$sifre" psql -X -h 127.0.0.1 -U "$role" -d "$db" -Atc 'SELECT current_user' 2>&1)
  [ "$giren" = "$role" ] || fail "rol şifreyle giremedi: $giren"
  # A new password for the same role, and once more with a failing statement in the session
  # (the database is refused): still nothing in the log.
  cikti2=$(bash "$kurulum" --database "$db" --user "$role" --new-password </dev/null 2>&1) || fail "--new-password: $cikti2"
  sifre2=$(printf '%s\n' "$cikti2" | sed -n 's/^  Şifre: *//p' | head -n1)
  giren=$(PGOPTIONS= PGPASSWORD="$sifre2" psql -X -h 127.0.0.1 -U "$role" -d "$db" -Atc 'SELECT current_user' 2>&1)
  [ "$giren" = "$role" ] || fail "rol yeni şifreyle giremedi: $giren"
fi
sleep 0.5
gunluk=$(yeni_gunluk "$bas")
for s in "$sifre" "$sifre2"; do
  [ -n "$s" ] || continue
  printf '%s' "$gunluk" | grep -qF -- "$s" && fail "şifre sunucunun günlüğünde"
done
printf '%s' "$gunluk" | grep -qF 'SCRAM-SHA-256$' && fail "şifre özeti sunucunun günlüğünde"
printf '%s' "$gunluk" | grep -qF "$role" || fail "günlük bu çalışmanın komutlarını tutmuyor (PGOPTIONS)"

[ "$hata" -eq 0 ] && echo "PASS"
exit "$hata"
