// TF_Titulo_Receber_Novo_Detalhe: the tab "Histórico", the title's settlements (bank, cheque and invoice
// receipts, or the settlement of the title itself when it has none) and the value received.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

void TF_Titulo_Receber_Novo_Detalhe::CriaHistorico() {
    Q_Baixa = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Baixa"));
    Q_Baixa->SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT R.DATA, 'BCO' ESPECIE, TO_CHAR(R.SEQUENCIAL_MOVIMENTO_BANCARIO) DOCUMENTO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA,\n"
        "       TB.DESCRICAO DESCRICAO_BAIXA, R.VALOR_BRUTO VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, CAST(NULL AS VARCHAR2(30)) USUARIO,\n"
        "       'Aprovação' SITUACAO\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO R LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT C.DATA, 'PRE', TO_CHAR(C.ID_RECEBIMENTO_TITULO_CHEQUE), C.CODIGO_TIPO_BAIXA, TB.DESCRICAO, C.VALOR_BRUTO,\n"
        "       NVL(C.ACRESCIMO1, 0) + NVL(C.ACRESCIMO2, 0), NVL(C.DESCONTO1, 0) + NVL(C.DESCONTO2, 0), C.VALOR_LIQUIDO, NULL,\n"
        "       'Aprovação'\n"
        "  FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE C LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA\n"
        " WHERE C.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT F.DATA, 'FAT', T.NUMERO_TITULO, F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, F.VALOR_BRUTO,\n"
        "       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0), F.VALOR_LIQUIDO, F.USUARIO,\n"
        "       'Aprovação'\n"
        "  FROM VELDA_FIN.RECEBIMENTO_FATURA F JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        " WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial\n"
        "UNION ALL\n"
        "SELECT T.DATA_BAIXA, 'BAI', T.NUMERO_TITULO, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, T.VALOR, 0, 0, T.VALOR_RECEBIDO,\n"
        "       T.USUARIO_BAIXA, 'Aprovação'\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial AND T.DATA_BAIXA IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE C\n"
        "                    WHERE C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        ") ORDER BY DATA, DOCUMENTO"));
    Q_Baixa->AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    dsBaixas_ = std::make_unique<data::DataSource>(Q_Baixa.get(), QStringLiteral("DS_Baixa"));
    grdBaixas = new ui::DBGrid(this, QStringLiteral("grdBaixas"), tsHistorico);
    grdBaixas->SetBounds(4, 4, 806, 130);
    grdBaixas->SetDataSource(dsBaixas_.get());
    grdBaixas->SetReadOnly(true);
    for (const auto& [titulo, campo, largura] :
         {std::tuple{"Recebimento", "DATA", 80}, std::tuple{"Tipo Baixa", "TIPO_BAIXA", 60}, std::tuple{"Descrição", "DESCRICAO_BAIXA", 160},
          std::tuple{"Espécie", "ESPECIE", 50}, std::tuple{"Documento", "DOCUMENTO", 100}, std::tuple{"Valor", "VALOR", 90},
          std::tuple{"Acréscimos", "ACRESCIMOS", 80}, std::tuple{"Descontos", "DESCONTOS", 80},
          std::tuple{"Valor Líquido", "VALOR_LIQUIDO", 90}}) {
        auto* col = grdBaixas->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    LabelValorRecebido = new ui::Label(this, QStringLiteral("LabelValorRecebido"), tsHistorico);
    LabelValorRecebido->SetBounds(4, 140, 400, 15);
}

double TF_Titulo_Receber_Novo_Detalhe::ValorRecebido(double titulo) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT (SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo),\n"
        "       (SELECT NVL(SUM(F.VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
        "          LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        "         WHERE F.SEQUENCIAL_TITULO_RECEBER = :titulo AND (:lucro_perda <> 0 OR TB.TIPO IN ('D', 'F'))),\n"
        "       (SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
        "  FROM DUAL"));
    q.ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q.ParamByName(QStringLiteral("lucro_perda"))->SetAsInteger(LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt());
    q.Open();
    const double fatura = q.Fields(1)->AsFloat();
    return q.Fields(0)->AsFloat() + (fatura > 0 ? fatura : 0) + q.Fields(2)->AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreHistoricos() {
    data::Dataset* titulos = MainTable ? MainTable : F_Titulo_Receber_Novo ? &F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr;
    Q_Baixa->Close();
    if (!titulos || !titulos->Active()) return;
    const QVariant chave = titulos->FieldByName(QStringLiteral("CHAVE"))->Value();
    Q_Baixa->ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    Q_Baixa->Open();
    LabelValorRecebido->SetCaption(QStringLiteral("Valor Recebido: ") +
                                   rtl::FormatFloat(QStringLiteral("##,###,##0.00"), ValorRecebido(chave.toDouble())));
}

// ---- Conversions ----

void TF_Titulo_Receber_Novo_Detalhe::CriaConversao() {
    tsConversao = new ui::TabSheet(this, QStringLiteral("tsConversao"), PageControl1);
    tsConversao->SetCaption(QStringLiteral("Conversão"));
    Q_Conversao = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Conversao"));
    Q_Conversao->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_CONVERSAO_RECEBER SEQUENCIAL_CONVERSAO FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem\n"
        "UNION\n"
        "SELECT SEQUENCIAL_CONVERSAO_RECEBER FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem\n"
        " ORDER BY 1"));
    const QString colunas = QStringLiteral(
        "T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, I.DESCRICAO INDICE, T.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, IC.VALOR, I.MASCARA, T.CODIGO_EMPRESA_LOCAL\n");
    Q_Origem = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Origem"));
    Q_Origem->SQL().SetText(QStringLiteral("SELECT ") + colunas +
                            QStringLiteral("  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER IC\n"
                                           "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_ORIGEM\n"
                                           "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                           " WHERE IC.SEQUENCIAL_CONVERSAO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 50)\n"
                                           " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    Q_Destino = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Destino"));
    Q_Destino->SQL().SetText(QStringLiteral("SELECT ") + colunas +
                             QStringLiteral("  FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER IC\n"
                                            "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO\n"
                                            "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                            " WHERE IC.SEQUENCIAL_CONVERSAO_RECEBER = :sequencial_conversao\n"
                                            " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    for (data::Query* q : {Q_Origem.get(), Q_Destino.get()})
        q->AfterOpen = [](data::Dataset& d) {
            if (data::Field* f = d.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        };
    dsOrigem_ = std::make_unique<data::DataSource>(Q_Origem.get(), QStringLiteral("DS_Origem"));
    dsDestino_ = std::make_unique<data::DataSource>(Q_Destino.get(), QStringLiteral("DS_Destino"));
    auto grade = [this](const QString& nome, data::DataSource* fonte, int x, bool local) {
        auto* g = new ui::DBGrid(this, nome, tsConversao);
        g->SetBounds(x, 4, 400, 156);
        g->SetDataSource(fonte);
        g->SetReadOnly(true);
        std::vector<std::tuple<const char*, const char*, int>> colunas;
        if (local) colunas.emplace_back("Local", "CODIGO_EMPRESA_LOCAL", 40);
        for (const auto& c : {std::tuple{"Empresa", "CODIGO_EMPRESA", 50}, std::tuple{"Chave", "CHAVE", 60},
                              std::tuple{"Índice", "INDICE", 60}, std::tuple{"Espécie", "CODIGO_ESPECIE", 50},
                              std::tuple{"Número Título", "NUMERO_TITULO", 80}, std::tuple{"Vencimento", "DATA_VENCIMENTO", 70},
                              std::tuple{"Valor", "VALOR", 70}})
            colunas.push_back(c);
        for (const auto& [titulo, campo, largura] : colunas) {
            auto* col = g->Columns.Add();
            col->FieldName = QLatin1String(campo);
            col->Title.Caption = QString::fromUtf8(titulo);
            col->Width = largura;
        }
        return g;
    };
    grdOrigem = grade(QStringLiteral("grdOrigem"), dsOrigem_.get(), 4, false);
    grdDestino = grade(QStringLiteral("grdDestino"), dsDestino_.get(), 410, true);
    auto anterior = PageControl1->OnChange;
    PageControl1->OnChange = [this, anterior](ui::Component& s) {
        if (anterior) anterior(s);
        if (PageControl1->ActivePage() == tsConversao) AbreConversao();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreConversao() {
    if (!MainTable || !MainTable->Active()) return;
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("p_sequencial_titulo_origem"))->SetValue(MainTable->FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Conversao->Open();
    LimpaClausulaIn(50);
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next())
        InsereClausulaIn(50, Q_Conversao->Fields(0)->Value());
    Q_Origem->Close();
    Q_Origem->Open();
    Q_Conversao->Last();
    Q_Destino->Close();
    Q_Destino->ParamByName(QStringLiteral("sequencial_conversao"))
        ->SetValue(Q_Conversao->IsEmpty() ? QVariant() : Q_Conversao->Fields(0)->Value());
    Q_Destino->Open();
}
