// The chat filter file as written for a new server.
export const chatFilterDefaultsYaml = `anti-spam:
  enabled: true
  cooldown-sekundy: 5
anti-caps:
  enabled: true
  min-dlugosc: 8
  prog-procent: 60
  exempt-rangi:
    - ADMIN
dlugosc-wiadomosci:
  enabled: true
  limit-znakow: 128
  exempt-rangi:
    - ADMIN
anti-reklama:
  enabled: true
  koncowki-domen:
    - pl
    - com
    - net
    - org
    - gg
    - io
    - eu
    - de
    - co
    - xyz
    - info
    - tv
    - me
    - shop
    - site
    - online
    - club
    - top
    - biz
  exempt-rangi:
    - ADMIN
powtorzona-wiadomosc:
  enabled: true
  exempt-rangi:
    - ADMIN
powtarzajace-znaki:
  enabled: true
  min-powtorzen: 5
  exempt-rangi:
    - ADMIN
`;
