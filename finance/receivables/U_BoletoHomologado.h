#pragma once
// Whether slips of a collection species on an account are certified for printing; with the warn flag 1
// an uncertified pair is told to the user (".:: Advertência ::.").

#include <QString>
#include <QVariant>

bool BoletoHomologado(const QString& conta, int avisa, const QVariant& especie, const QVariant& contaCorrente);
