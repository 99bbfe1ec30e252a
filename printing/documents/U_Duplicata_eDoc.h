#pragma once
// Trade bills of the customers' layouts printed from the e-Doc manager: each layout reads the bill query
// the manager chose (its sql_impressao_duplicata, over the notes under key 8 of VELDA.CLAUSULA_IN).
//
// In this build the layout's page is not drawn: each printing is recorded (the layout, the query text
// and the notes whose bills it found), which the calling screens' tests read.

#include <QList>
#include <QString>
#include <vector>

class TF_eDoc;

struct TImpressaoDuplicataEDocRegistrada {
    QString layout;
    QString sql;
    QList<double> notas;  // SEQUENCIAL_NOTA_SAIDA of the bills, in the query's order
};

void ImprimeDuplicataDramorEDoc(TF_eDoc** tela);
std::vector<TImpressaoDuplicataEDocRegistrada>& ImpressoesDuplicataEDoc();
