#include "sales/orders/U_DigitacaoPedidoConsultaSaldo.h"

#include <QDateTime>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/orders/U_DigitacaoPedido.h"

namespace {

// The availability of the day by region (R) or by sales team (E); only products allocated to it.
QString sqlEstoque(bool porEquipe) {
    const QString grupo =
        porEquipe
            ? QStringLiteral("EV.CODIGO_EQUIPE_VENDA || ' - ' || EV.DESCRICAO EQUIPE_VENDA")
            : QStringLiteral("TO_CHAR(RV.SEQUENCIAL_REGIAO_VENDA, '000') || ' - ' || RV.NOME REGIAO_VENDA");
    const QString tabelas =
        porEquipe ? QStringLiteral("VELDA_VEN.DISPONIBILIDADE_EQUIPE_VENDA D, VELDA_VEN.EQUIPE_VENDA EV")
                  : QStringLiteral("VELDA_VEN.DISPONIBILIDADE_REGIAO D, VELDA_FIN.REGIAO_VENDA RV");
    const QString juncao = porEquipe
                               ? QStringLiteral(
                                     "   AND EV.ID_EQUIPE_VENDA = D.ID_EQUIPE_VENDA\n"
                                     "   AND EV.CODIGO_EQUIPE_VENDA = TO_NUMBER(:CODIGO_EQUIPE_VENDA)\n")
                               : QStringLiteral(
                                     "   AND RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA\n"
                                     "   AND D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA\n");
    return QStringLiteral(
               "SELECT X.*, X.ESTOQUE - X.VENDIDOS DISPONIVEL FROM (\n"
               "SELECT USER USUARIO, DV.DATA, ") +
           grupo +
           QStringLiteral(
               ",\n"
               "       SUBSTR(TO_CHAR(P.CODIGO_PRODUTO, '000000') || '-' || SUBSTR(P.DESCRICAO, 1, 200), 1, "
               "210)\n"
               "         DESCRICAO_PRODUTO,\n"
               "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE,\n"
               "       NVL(D.VENDIDO, 0) VENDIDOS, P.DESCRICAO\n"
               "  FROM VELDA_VEN.DISPONIBILIDADE_VENDA DV, VELDA_VEN.DISPONIBILIDADE_PRODUTO DP,\n"
               "       VELDA_VEN.PRODUTO P, ") +
           tabelas +
           QStringLiteral(
               "\n WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DV.DATA) = TRUNC(:DATA)\n"
               "   AND DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n"
               "   AND P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
               "   AND D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n") +
           juncao + QStringLiteral("   AND D.QUANTIDADE_INICIAL > 0) X\n ORDER BY X.DESCRICAO");
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Consulta Saldo Estoque"));
    SetClientWidth(760);
    SetClientHeight(420);
    estoqueR_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConsultaEstoqueR"));
    Q_ConsultaEstoqueR = estoqueR_.get();
    Q_ConsultaEstoqueR->SQL().SetText(sqlEstoque(false));
    estoqueE_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConsultaEstoqueE"));
    Q_ConsultaEstoqueE = estoqueE_.get();
    Q_ConsultaEstoqueE->SQL().SetText(sqlEstoque(true));
    for (data::Query* q : {Q_ConsultaEstoqueR, Q_ConsultaEstoqueE})
        q->AfterOpen = [](data::Dataset& d) {
            for (const char* c : {"ESTOQUE", "VENDIDOS", "DISPONIVEL"})
                d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.000"));
        };
    dsEstoqueR_ =
        std::make_unique<data::DataSource>(Q_ConsultaEstoqueR, QStringLiteral("DS_ConsultaEstoqueR"));
    dsEstoqueE_ =
        std::make_unique<data::DataSource>(Q_ConsultaEstoqueE, QStringLiteral("DS_ConsultaEstoqueE"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"DESCRICAO_PRODUTO", "Descrição Produto", 420}, Coluna{"ESTOQUE", "Alocado ", 100},
          Coluna{"VENDIDOS", "Vendidos", 100}, Coluna{"DISPONIVEL", "Saldo p/ Venda", 100}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() = default;

TF_DigitacaoPedido* TF_DigitacaoPedidoConsultaSaldo::Lista() const {
    return dynamic_cast<TF_DigitacaoPedido*>(Owner());
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    auto* lista = Lista();
    if (!lista) return;
    const int empresa = lista->EmpresaSelecionada();
    vFiltro_digitacao_pedido = rtl::VarToStr(BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"),
                                                             QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                                                             QStringLiteral("CODIGO_EMPRESA"), empresa));
    const bool regiao = vFiltro_digitacao_pedido == QLatin1String("R");
    if (!regiao && vFiltro_digitacao_pedido != QLatin1String("E")) return;
    data::Query* Q = regiao ? Q_ConsultaEstoqueR : Q_ConsultaEstoqueE;
    DBGrid1->SetDataSource(regiao ? dsEstoqueR_.get() : dsEstoqueE_.get());
    Q->Close();
    Q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    Q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(lista->Data->Date(), QTime(0, 0)));
    if (regiao)
        Q->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsInteger(lista->RegVenda().toInt());
    else
        Q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsString(lista->EqpVenda().trimmed());
    Q->Open();
}
