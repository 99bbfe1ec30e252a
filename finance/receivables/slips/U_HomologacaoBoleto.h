#pragma once
// Whether the slips of a collection species on an account are certified for printing (every slip
// printing path asks first), and the keyed scramble of the certified configuration keys.

#include <QString>
#include <QVariant>

// True when VELDA_FIN.HOMOLOGACAO_BOLETO has a row for the species and account; with the warn flag 1
// a refusal is told to the user (".:: Advertência ::."). Installed as the core's BoletoHomologadoGate
// when the library loads.
bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie,
                      const QVariant& contaCorrente);

// "E" scrambles the text into pairs of hexadecimal digits, "D" turns them back; any other mode gives
// the empty text. The key is the caller's text followed by the installation's key
// ([Boleto] ChaveEmbaralha, CORVANA_BOLETO_CHAVE_EMBARALHA), one value wherever keys are read back.
QString Embaralha(const QString& modo, const QString& texto, const QString& chave = QString());
