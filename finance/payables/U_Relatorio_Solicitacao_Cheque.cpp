/*
 * Lays out a one-line-per-title cheque request and prints it from the statement the caller has put
 * in Q_Relatorio. The columns are fixed once, in the constructor, so that statement must yield the
 * six fields named there. Imprime then runs the query and sends the report to the chosen printer.
 */
#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"

#include "core/U_DataModule_Library.h"

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque(ui::Component* owner)
    : ui::Component(owner, QStringLiteral("F_Relatorio_Solicitacao_Cheque")),
      Q_Relatorio(&Data_Base(), "Q_Relatorio"),
      QuickRep1(QStringLiteral("QuickRep1")) {
    QuickRep1.Title = QStringLiteral("Solicitação de Cheque");
    QuickRep1.TitleBand.Height = 14;
    QuickRep1.TitleBand.Add<report::Label>(QStringLiteral("lblTitulo"),
                                           QStringLiteral("Solicitação de Cheque"), 0, 0, 190, 8);
    QuickRep1.Detail.Height = 6;
    struct Coluna {
        const char* campo;
        double esquerda, largura;
    };
    for (const Coluna& c : {Coluna{"NUMERO_TITULO", 0, 30}, Coluna{"RAZAO_SOCIAL_FORNECEDOR", 32, 80},
                            Coluna{"DATA_VENCIMENTO", 114, 22}, Coluna{"VALOR", 138, 18},
                            Coluna{"VALOR_MORA", 158, 15}, Coluna{"VALOR_DESCONTO", 175, 15}})
        QuickRep1.Detail.Add<report::DBText>(QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                                             c.esquerda, 0, c.largura, 5);
    QuickRep1.SetDataPipeline(report::PipelineDe(Q_Relatorio));
}

void TF_Relatorio_Solicitacao_Cheque::Imprime(const QString& impressora) {
    // Closing first makes the query run again, so a statement changed since the last print takes
    // effect and the rows are current.
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    QuickRep1.PrintToPrinter(impressora);
}
