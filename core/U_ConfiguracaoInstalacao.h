#pragma once
// The installation's own settings that do not live in the host's tables: the environment variable
// first, then a key of the host's configuration file (CORVANA_HOST_CONFIG, else "corvana.ini" in the
// host program's folder). docs/settings.md lists every one.

#include <QString>

// The value of the environment variable when it is set and not empty, else the key of that section of
// the configuration file, else empty.
QString LeConfiguracaoInstalacao(const char* variavelAmbiente, const QString& secao, const QString& chave);
// "1" (or "true"/"sim") is on; anything else, or nothing, is off.
bool LeConfiguracaoInstalacaoLigada(const char* variavelAmbiente, const QString& secao, const QString& chave);
// The host program's folder: where its configuration files ("nfeConfig.ini", ...) lie. Tests point it
// at a temporary folder with CORVANA_HOST_DIR.
QString PastaProgramaHost();
