#include "sales/orders/U_LiberacaoPrecoProduto.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_LiberacaoPreco.h"
#include "sales/orders/U_LiberacaoPrecoProdutoPadrao.h"

namespace {

using Valores = ValoresConsulta;

const QString kRodape = QStringLiteral(
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na "
    "tabela de preço");

// A release is for the choice when its keys are the chosen ones (a release without condition is condition 0)
// and both dates lie within its validity.
const char* const SqlDaEscolha =
    "L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
    "   AND L.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
    "   AND NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "   AND :DATA_INICIAL BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)\n"
    "   AND :DATA_FINAL BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)";

QString sqlProdutos() {
    const QString escolha = QString::fromUtf8(SqlDaEscolha);
    const QString agrupado = QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA,\n"
        "       MIN(L.PRECO_ANTERIOR) PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) PRECO_LIBERADO,\n"
        "       MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO, MAX(L.COMISSAO) COMISSAO,\n"
        "       MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO, %1 PADRAO,\n"
        "       TO_NUMBER(SUBSTR(VELDA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM\n"
        "  FROM VELDA_VEN.LIBERACAO_PRECO L, VELDA_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "   AND %2 EXISTS (SELECT 1 FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO PP\n"
        "                    WHERE PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
        "   AND %3\n"
        " GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0),\n"
        "          NVL(L.VENDA_LIBERADA, 0)\n");
    return QStringLiteral("SELECT /*PRG#1212*/ * FROM (\n") + agrupado.arg(QStringLiteral("1"), QString(), escolha) +
           QStringLiteral(
               "UNION ALL\n"
               "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, 0 VENDA_LIBERADA,\n"
               "       VELDA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_PRODUTO,\n"
               "         :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQUENCIAL_CONDICAO_PAGAMENTO, :DATA_INICIAL,\n"
               "         P.SEQUENCIAL_LINHA, CL.SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE) PRECO_ANTERIOR,\n"
               "       0 PRECO_LIBERADO, 0 ALTERA_COMISSAO, 0 COMISSAO, 0 PESO_MINIMO_LIBERACAO, 1 PADRAO,\n"
               "       TO_NUMBER(SUBSTR(VELDA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM\n"
               "  FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO PP, VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE CL\n"
               " WHERE P.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO\n"
               "   AND CL.CODIGO_CLIENTE(+) = :CODIGO_CLIENTE\n"
               "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.LIBERACAO_PRECO L\n"
               "                    WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND ") +
           escolha + QStringLiteral(")\nUNION ALL\n") + agrupado.arg(QStringLiteral("0"), QStringLiteral("NOT"), escolha) +
           QStringLiteral(") ORDER BY ORDEM");
}

}  // namespace

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_PermissaoUsuario(&Data_Base(), "Q_PermissaoUsuario"),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      Q_Produtos(&Data_Base(), "Q_Produtos"),
      DS_Produtos(&Q_Produtos),
      Q_Atualiza(&Data_Base(), "Q_Atualiza") {
    SetCaption(QStringLiteral("Planilha de Liberação"));
    SetClientWidth(900);
    SetClientHeight(520);

    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL\n"
        "  FROM VELDA_FIS.EMPRESA WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2"));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT NVL(LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) LIBERAR_PRECO_ACORDO_QTDE_NEG\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_PermissaoUsuario.SQL().SetText(SqlPermissaoUsuario());
    Q_Entidade.SQL().SetText(QStringLiteral(
        "SELECT ID_ENTIDADE, NOME_FANTASIA FANTASIA FROM VELDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    Q_Produtos.SQL().SetText(sqlProdutos());
    Q_Produtos.SetCachedUpdates(true);
    Q_Produtos.BeforeOpen = [this](data::Dataset& d) { Q_ProdutosBeforeOpen(d); };
    Q_Produtos.AfterOpen = [this](data::Dataset& d) { Q_ProdutosAfterOpen(d); };
    Q_Produtos.AfterScroll = [this](data::Dataset& d) { Q_ProdutosAfterScroll(d); };
    Q_Produtos.AfterInsert = [this](data::Dataset& d) { Q_ProdutosAfterInsert(d); };
    Q_Produtos.BeforePost = [this](data::Dataset& d) { Q_ProdutosBeforePost(d); };
    Q_Atualiza.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_VEN.LIBERACAO_PRECO L\n"
        "     SET PRECO_ANTERIOR = :PRECO_ANTERIOR, PRECO_LIBERADO = :PRECO_LIBERADO,\n"
        "         PESO_MINIMO_LIBERACAO = DECODE(:REDE, 1, NULL, :PESO_MINIMO_LIBERACAO),\n"
        "         DATA_VENCIMENTO = :DATA_INICIAL, DATA_VENCIMENTO_FINAL = :DATA_FINAL, COMISSAO = :COMISSAO,\n"
        "         ALTERA_COMISSAO = :ALTERA_COMISSAO, REDE = :REDE, VENDA_LIBERADA = :VENDA_LIBERADA,\n"
        "         LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA\n"
        "   WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ") +
        QString::fromUtf8(SqlDaEscolha) + QStringLiteral(";\n"
        "  IF SQL%ROWCOUNT = 0 THEN\n"
        "    INSERT /*PRG#1212*/ INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE,\n"
        "      CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO,\n"
        "      PRECO_ANTERIOR, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO,\n"
        "      ALTERA_COMISSAO, REDE, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA)\n"
        "    VALUES (:ID_LIBERACAO_PRECO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE,\n"
        "      :SEQUENCIAL_TABELA_PRECO, DECODE(:SEQUENCIAL_CONDICAO_PAGAMENTO, 0, NULL, :SEQUENCIAL_CONDICAO_PAGAMENTO),\n"
        "      :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, DECODE(:REDE, 1, NULL, :PESO_MINIMO_LIBERACAO),\n"
        "      :DATA_INICIAL, :DATA_FINAL, :COMISSAO, :ALTERA_COMISSAO, :REDE, :VENDA_LIBERADA,\n"
        "      :LIBERADO_PRECO_FORA_ALCADA);\n"
        "  END IF;\n"
        "  COMMIT;\n"
        "END;"));

    // Without a width the label is as wide as its caption, so it runs into no neighbour.
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w = 0) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w > 0 ? w : l->Width(), 15);
        return l;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetBounds(x, y, 23, 22);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(150);
    Panel1->SetCaption(QString());
    rotulo(Panel1, QStringLiteral("Label1"), QStringLiteral("Empresa"), 8, 8);
    dblEmpresa = new ui::DBLookupComboBox(this, QStringLiteral("dblEmpresa"), Panel1);
    dblEmpresa->SetBounds(100, 4, 330, 21);
    dblEmpresa->SetListSource(&DS_Empresa);
    dblEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    dblEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // One header line: caption, code edit, lookup button and the name found.
    auto linha = [&](int n, const QString& texto, ui::Control* edit, const QString& botaoNome, const QString& nome,
                     int y) -> std::pair<ui::SpeedButton*, ui::Label*> {
        rotulo(Panel1, QStringLiteral("Label%1").arg(n), texto, 8, y + 4);
        edit->SetBounds(100, y, 80, 21);
        return {botao(Panel1, botaoNome, 182, y - 1), rotulo(Panel1, nome, QString(), 210, y + 4, 300)};
    };
    NumEdit1 = new ui::NumEdit(this, QStringLiteral("NumEdit1"), Panel1);
    std::tie(SpeedButton2, lblRepresentante) = linha(2, QStringLiteral("Representante"), NumEdit1,
                                                     QStringLiteral("SpeedButton2"), QStringLiteral("lblRepresentante"), 30);
    NumEdit2 = new ui::NumEdit(this, QStringLiteral("NumEdit2"), Panel1);
    std::tie(SpeedButton8, lblCliente) =
        linha(3, QStringLiteral("Cliente"), NumEdit2, QStringLiteral("SpeedButton8"), QStringLiteral("lblCliente"), 56);
    NumEdit3 = new ui::Edit(this, QStringLiteral("NumEdit3"), Panel1);
    std::tie(SpeedButton3, lblTabela) = linha(4, QStringLiteral("Tabela de Preço"), NumEdit3,
                                              QStringLiteral("SpeedButton3"), QStringLiteral("lblTabela"), 82);
    NumEdit4 = new ui::Edit(this, QStringLiteral("NumEdit4"), Panel1);
    std::tie(SpeedButton4, lblCondicao) = linha(5, QStringLiteral("Condição"), NumEdit4,
                                                QStringLiteral("SpeedButton4"), QStringLiteral("lblCondicao"), 108);
    rotulo(Panel1, QStringLiteral("Label6"), QStringLiteral("Data"), 530, 8);
    DataInicial = new ui::DateEdit(this, QStringLiteral("DataInicial"), Panel1);
    DataInicial->SetBounds(530, 24, 100, 21);
    DataFinal = new ui::DateEdit(this, QStringLiteral("DataFinal"), Panel1);
    DataFinal->SetBounds(640, 24, 100, 21);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), Panel1);
    CheckBox1->SetCaption(QStringLiteral("Rede"));
    CheckBox1->SetBounds(530, 56, 80, 17);
    b_execute = new ui::SpeedButton(this, QStringLiteral("b_execute"), Panel1);
    b_execute->SetCaption(QStringLiteral("Execute"));
    b_execute->SetBounds(640, 52, 100, 25);

    auto* rodape = new ui::Panel(this, QStringLiteral("Panel2"), this);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(60);
    rodape->SetCaption(QString());
    CriaBotoesInclusao(this, rodape, B_Adiciona, B_Exclui);
    B_Exclui->SetEnabled(false);
    b_produtos = new ui::SpeedButton(this, QStringLiteral("b_produtos"), rodape);
    b_produtos->SetCaption(QStringLiteral("&Produtos Padrão"));
    b_produtos->SetHint(QStringLiteral("Produtos Padrão"));
    b_produtos->SetShowHint(true);
    b_produtos->SetBounds(200, 6, 130, 25);
    lblRodape = rotulo(rodape, QStringLiteral("lblRodape"), QString(), 8, 38, 860);

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    DTVProduto = new ui::GridTableView(this, QStringLiteral("DTVProduto"));
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(DTVProduto);
    auto coluna = [this](const QString& campo, const QString& titulo, bool edita) {
        auto* c = DTVProduto->CreateColumn(QStringLiteral("DTVProduto") + campo);
        c->Caption = titulo;
        c->DataBinding.FieldName = campo;
        c->Options.Editing = edita;
        return c;
    };
    DTVProdutoCODIGO_PRODUTO = coluna(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), true);
    DTVProdutoDESCRICAO = coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false);
    DTVProdutoPESO_MINIMO = coluna(QStringLiteral("PESO_MINIMO_LIBERACAO"), QStringLiteral("Peso Mínimo"), true);
    DTVProdutoPESO_MINIMO->Properties.DisplayFormat = QStringLiteral("###,##0.000");
    DTVProdutoPRECO_ANTERIOR = coluna(QStringLiteral("PRECO_ANTERIOR"), QStringLiteral("Preço Tabela"), false);
    DTVProdutoPRECO_LIBERADO = coluna(QStringLiteral("PRECO_LIBERADO"), QStringLiteral("Preço Liberado"), true);
    DTVProdutoVENDA_LIBERADA = coluna(QStringLiteral("VENDA_LIBERADA"), QStringLiteral("Forçar Venda Liberada"), true);
    DTVProdutoVENDA_LIBERADA->Properties.Kind = ui::GridColumnKind::CheckBox;
    DTVProdutoVENDA_LIBERADA->Properties.ValueChecked = 1;
    DTVProdutoVENDA_LIBERADA->Properties.ValueUnchecked = 0;
    DTVProdutoALTERA_COMISSAO = coluna(QStringLiteral("ALTERA_COMISSAO"), QString(), true);
    DTVProdutoALTERA_COMISSAO->Properties.Kind = ui::GridColumnKind::CheckBox;
    DTVProdutoALTERA_COMISSAO->Properties.ValueChecked = 1;
    DTVProdutoALTERA_COMISSAO->Properties.ValueUnchecked = 0;
    DTVProdutoCOMISSAO = coluna(QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), true);
    DTVProduto->OptionsView.NewItemRow = true;
    DTVProduto->OptionsView.GroupByBox = false;
    DTVProduto->Styles.StyleSheet = &DataModule_Library->Main_StyleRepository.Default;
    DTVProduto->DataController.SetDataSource(&DS_Produtos);
    DTVProdutoCODIGO_PRODUTO->Properties.OnValidate = [this](ui::GridColumnCore*, QVariant& valor, QString&, bool&) {
        CarregaProduto(valor);
    };
    DTVProdutoPESO_MINIMO->Properties.OnValidate = [this](ui::GridColumnCore*, QVariant& valor, QString&, bool&) {
        QuantidadeDigitada(valor);
    };
    DTVProduto->OnFocusedItemChanged = [this](ui::GridTableView&, ui::GridColumn*, ui::GridColumn* focado) {
        lblRodape->SetCaption(focado == DTVProdutoVENDA_LIBERADA ? kRodape : QString());
    };
    DTVProduto->OnFocusedRecordChanged = [this](ui::GridTableView&) { AtualizaExclui(); };

    NumEdit1->OnExit = [this](ui::Component& s) { NumEdit1Exit(s); };
    NumEdit2->OnExit = [this](ui::Component& s) { NumEdit2Exit(s); };
    NumEdit3->OnExit = [this](ui::Component& s) { NumEdit3Exit(s); };
    NumEdit4->OnExit = [this](ui::Component& s) { NumEdit4Exit(s); };
    DataFinal->OnExit = [this](ui::Component& s) { b_executeClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    SpeedButton8->OnClick = [this](ui::Component& s) { SpeedButton8Click(s); };
    SpeedButton3->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    b_execute->OnClick = [this](ui::Component& s) { b_executeClick(s); };
    dblEmpresa->OnClick = [this](ui::Component& s) {
        v_codigo_empresa = EmpresaSelecionada();
        b_executeClick(s);
    };
    CheckBox1->OnClick = [this](ui::Component& s) { CheckBox1Click(s); };
    B_Adiciona->OnClick = [this](ui::Component& s) { B_AdicionaClick(s); };
    B_Exclui->OnClick = [this](ui::Component& s) { B_ExcluiClick(s); };
    b_produtos->OnClick = [this](ui::Component& s) { b_produtosClick(s); };
    DTVProduto->OnDblClick = [this](ui::GridTableView&) { SpeedButton8Click(*SpeedButton8); };
    DTVProdutoCODIGO_PRODUTO->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    };
    DTVProduto->OnEditKeyDown = [this](ui::GridTableView&, ui::GridColumn* coluna, int& key, ui::TShiftState) {
        DTVProdutoKeyDown(coluna, key);
    };
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Execute1 = PopupMenu1->AddItem(QStringLiteral("Execute1"), QStringLiteral("Execute"), QStringLiteral("F9"),
                                   [this](ui::Component&) { b_execute->Click(); });
    const std::pair<ui::Control*, ui::SpeedButton*> f3[] = {
        {NumEdit1, SpeedButton2}, {NumEdit2, SpeedButton8}, {NumEdit3, SpeedButton3}, {NumEdit4, SpeedButton4}};
    for (const auto& [e, b] : f3) {
        e->OnKeyDown = [b = b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    }
}

TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() {
    Q_Produtos.BeforeOpen = nullptr;
    Q_Produtos.AfterOpen = nullptr;
    Q_Produtos.AfterScroll = nullptr;
    Q_Produtos.AfterInsert = nullptr;
    Q_Produtos.BeforePost = nullptr;
}

int TF_LiberacaoPrecoProduto::EmpresaSelecionada() const {
    return dblEmpresa->KeyValue().toInt();
}

bool TF_LiberacaoPrecoProduto::Pronto() const {
    return v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
}

bool TF_LiberacaoPrecoProduto::AcordoQuantidadeNegociada() {
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
           Q_Parametros.FieldByName(QStringLiteral("LIBERAR_PRECO_ACORDO_QTDE_NEG"))->AsInteger() == 1;
}

void TF_LiberacaoPrecoProduto::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    v_codigo_empresa = EmpresaAtual();
    DataInicial->SetDate(DataHoraServidor().date());
    DataFinal->SetDate(DataInicial->Date());
    Q_Empresa.Close();
    Q_Empresa.Open();
    dblEmpresa->SetKeyValue(v_codigo_empresa);
    b_executeClick(*b_execute);
    if (dblEmpresa->CanFocus()) dblEmpresa->SetFocus();
    lblRodape->SetCaption(QString());
}

void TF_LiberacaoPrecoProduto::PostaPendente() {
    if (Q_Produtos.State() == data::dsInsert || Q_Produtos.State() == data::dsEdit) Q_Produtos.Post();
}

void TF_LiberacaoPrecoProduto::B_SairClick(ui::Component&) {
    PostaPendente();
    Close();
}

// ---- Header ---------------------------------------------------------------------------------------------

double TF_LiberacaoPrecoProduto::EntidadePorCodigo(const QString& codigo, QString& fantasia, bool& existe) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsString(codigo);
    Q_Entidade.Open();
    existe = !Q_Entidade.IsEmpty();
    fantasia = existe ? Q_Entidade.FieldByName(QStringLiteral("FANTASIA"))->AsString() : QString();
    return existe ? Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat() : 0;
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit(ui::Component&) {
    v_codigo_representante = 0;
    QString fantasia;
    bool existe = false;
    const double entidade = EntidadePorCodigo(NumEdit1->Text(), fantasia, existe);
    const QVariant representante = BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"),
                                                   QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                                   entidade);
    if (existe && representante.isValid() && !representante.isNull()) {
        v_codigo_representante = representante.toDouble();
        if (entidade != 0 && EntidadeAtiva(entidade) == 0) {
            ui::MessageDlg(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro "
                                          "de Entidades! "),
                           ui::mtError, {ui::mbOK});
            v_codigo_representante = 0;
            rtl::Abort();
        }
    }
    lblRepresentante->SetCaption(fantasia);
}

void TF_LiberacaoPrecoProduto::NumEdit2Exit(ui::Component& sender) {
    // 1. The client of the entity typed.
    v_codigo_cliente = 0;
    QString fantasia;
    bool existe = false;
    const double entidade = EntidadePorCodigo(NumEdit2->Text(), fantasia, existe);
    const QVariant cliente = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                             QStringLiteral("ID_ENTIDADE"), entidade);
    if (existe && cliente.isValid() && !cliente.isNull()) v_codigo_cliente = cliente.toDouble();
    lblCliente->SetCaption(fantasia);
    if (existe && entidade != 0 && EntidadeAtiva(entidade) == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                      "Entidades! "),
                       ui::mtError, {ui::mbOK});
        v_codigo_cliente = 0;
        rtl::Abort();
    }
    // 2. The client's representative with the highest entity code replaces the one typed.
    auto R = AbreConsultaLiberacao(QStringLiteral("SELECT E.CODIGO_ENTIDADE\n"
                                 "  FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E\n"
                                 " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL\n"
                                 "   AND CR.USUARIO_EXCLUSAO IS NULL\n"
                                 "   AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                 " ORDER BY E.CODIGO_ENTIDADE DESC"),
                  {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente}});
    if (R->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por "
                                      "favor, verifique!"),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    NumEdit1->SetText(R->Fields(0)->AsString());
    NumEdit1Exit(sender);
    // 3. One of that representative's tables of the company.
    auto T = AbreConsultaLiberacao(QStringLiteral("SELECT T.NUMERO_TABELA\n"
                                 "  FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR, VELDA_VEN.TABELA_PRECO T\n"
                                 " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                                 "   AND T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
                                 "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1"),
                  {{QStringLiteral("CODIGO_REPRESENTANTE"), v_codigo_representante},
                   {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    NumEdit3->SetText(T->IsEmpty() ? QString() : T->Fields(0)->AsString());
    NumEdit3Exit(sender);
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit(ui::Component& sender) {
    v_sequencial_tabela_preco = 0;
    auto T = AbreConsultaLiberacao(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO,\n"
                                 "       NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA\n"
                                 "  FROM VELDA_VEN.TABELA_PRECO\n"
                                 " WHERE TO_CHAR(NUMERO_TABELA) = :NUMERO_TABELA AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                  {{QStringLiteral("NUMERO_TABELA"), NumEdit3->Text().trimmed()},
                   {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    if (!T->IsEmpty()) {
        v_sequencial_tabela_preco = T->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
        lblTabela->SetCaption(T->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        v_variacao_unidade_vendida = T->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
        const bool comCondicao = T->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() != QLatin1String("UN");
        NumEdit4->SetEnabled(comCondicao);
        SpeedButton4->SetEnabled(comCondicao);
        if (comCondicao) {
            auto C = AbreConsultaLiberacao(QStringLiteral("SELECT CP.CODIGO_CONDICAO_PAGAMENTO\n"
                                         "  FROM VELDA_FIN.CLIENTE CL, VELDA_FIN.CONDICAO_SITUACAO CS,\n"
                                         "       VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
                                         " WHERE CL.CODIGO_CLIENTE = :CLIENTE\n"
                                         "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = CL.SEQUENCIAL_SITUACAO_CLIENTE\n"
                                         "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         " ORDER BY CP.SEQUENCIAL_CONDICAO_PAGAMENTO"),
                          {{QStringLiteral("CLIENTE"), v_codigo_cliente}});
            NumEdit4->SetText(C->IsEmpty() ? QString() : C->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
            NumEdit4Exit(sender);
        } else {
            NumEdit4->SetText(QString());
            lblCondicao->SetCaption(QString());
            v_sequencial_condicao_pagamento = 0;
        }
        return;
    }
    // No table of the company: the client's own table.
    auto P = AbreConsultaLiberacao(QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
                                 "  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.TABELA_PRECO T\n"
                                 " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                 "   AND T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1"),
                  {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente}});
    v_sequencial_tabela_preco = P->IsEmpty() ? 0 : P->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat();
    NumEdit3->SetText(P->IsEmpty() ? QString() : P->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString());
    lblTabela->SetCaption(P->IsEmpty() ? QString() : P->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit(ui::Component& sender) {
    v_sequencial_condicao_pagamento = 0;
    auto C = AbreConsultaLiberacao(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                 " WHERE TO_CHAR(CODIGO_CONDICAO_PAGAMENTO) = :CODIGO"),
                  {{QStringLiteral("CODIGO"), NumEdit4->Text().trimmed()}});
    if (NumEdit4->Text().trimmed().isEmpty() || C->IsEmpty()) {
        ui::MessageBox(QStringLiteral("Condição não informada ou não cadastrada!"), QStringLiteral("Atenção"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        if (NumEdit4->CanFocus()) NumEdit4->SetFocus();
        rtl::Abort();
    }
    v_sequencial_condicao_pagamento = C->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat();
    if (CondicaoValidaParaTabela(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        lblCondicao->SetCaption(C->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        b_executeClick(sender);
        return;
    }
    ui::MessageDlg(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                   ui::mtWarning, {ui::mbOK});
    v_sequencial_condicao_pagamento = 0;
    if (NumEdit4->CanFocus()) NumEdit4->SetFocus();
    lblCondicao->SetCaption(QString());
    rtl::Abort();
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(ui::Component&) {
    AjustaQuantidade();
}

void TF_LiberacaoPrecoProduto::AjustaQuantidade() {
    DTVProdutoPESO_MINIMO->Options.Editing =
        (!CheckBox1->Checked() && AcordoQuantidadeNegociada()) || v_variacao_unidade_vendida == 1;
}

// ---- Grid -----------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::b_executeClick(ui::Component&) {
    PostaPendente();
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::ParametrosDaEscolha(data::Query& Q) {
    const std::pair<const char*, QVariant> valores[] = {
        {"CODIGO_EMPRESA", EmpresaSelecionada()},
        {"CODIGO_REPRESENTANTE", v_codigo_representante},
        {"CODIGO_CLIENTE", v_codigo_cliente},
        {"SEQUENCIAL_TABELA_PRECO", v_sequencial_tabela_preco},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO", v_sequencial_condicao_pagamento},
        {"DATA_INICIAL", QDateTime(DataInicial->Date(), QTime(0, 0))},
        {"DATA_FINAL", QDateTime(DataFinal->Date(), QTime(0, 0))}};
    for (const auto& [nome, valor] : valores) Q.ParamByName(QString::fromLatin1(nome))->SetValue(valor);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen(data::Dataset&) {
    ParametrosDaEscolha(Q_Produtos);
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    Q_Parametros.Open();
}

void TF_LiberacaoPrecoProduto::AtualizaExclui() {
    B_Exclui->SetEnabled(Pronto() && Q_Produtos.Active() && !Q_Produtos.IsEmpty() &&
                         Q_Produtos.FieldByName(QStringLiteral("PADRAO"))->AsInteger() == 0);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(data::Dataset& d) {
    B_Adiciona->SetEnabled(Pronto());
    cxGrid1->SetEnabled(Pronto());
    AtualizaExclui();
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    d.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->SetDisplayFormat(QStringLiteral(",0.000"));
    AjustaQuantidade();
    if (v_variacao_unidade_vendida == 1) {
        DTVProdutoPESO_MINIMO->Caption = QStringLiteral("Qtde Prevista");
        d.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->SetDisplayFormat(QStringLiteral(",0"));
    } else if (!CheckBox1->Checked() && AcordoQuantidadeNegociada()) {
        DTVProdutoPESO_MINIMO->Caption = QStringLiteral("Peso Mínimo");
    }
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll(data::Dataset&) {
    AtualizaExclui();
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick(ui::Component&) {
    PostaPendente();
    Q_Produtos.Append();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(data::Dataset& d) {
    for (const char* campo : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"})
        d.FieldByName(QString::fromLatin1(campo))->SetAsInteger(0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoKeyDown(ui::GridColumn* coluna, int& key) {
    if (key == ui::VK_F3 && coluna == DTVProdutoCODIGO_PRODUTO) {
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
        return;
    }
    // Tab or Enter after the commission of a new row posts it and starts the next one at its code.
    // The cell's own value is written first, once its editor has closed.
    if ((key == ui::VK_TAB || key == ui::VK_RETURN) && coluna == DTVProdutoCOMISSAO &&
        Q_Produtos.State() == data::dsInsert) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                ui::Application::Instance().Guard([this] {
                    if (Q_Produtos.State() != data::dsInsert) return;
                    Q_Produtos.Post();
                    Q_Produtos.Append();
                    DTVProduto->Controller.SetFocusedColumn(DTVProdutoCODIGO_PRODUTO);
                });
            },
            Qt::QueuedConnection);
    }
}

void TF_LiberacaoPrecoProduto::CarregaProduto(QVariant& codigo) {
    if (Q_Produtos.State() != data::dsInsert && Q_Produtos.State() != data::dsEdit) return;
    auto P = AbreConsultaLiberacao(QStringLiteral(
                      "SELECT P.DESCRICAO, P.SEQUENCIAL_PRODUTO,\n"
                      "       VELDA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_PRODUTO,\n"
                      "         :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQUENCIAL_CONDICAO_PAGAMENTO, :DATA_INICIAL,\n"
                      "         P.SEQUENCIAL_LINHA, CL.SEQUENCIAL_REGIAO_VENDA) PRECO_ANTERIOR\n"
                      "  FROM VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE CL\n"
                      " WHERE TO_CHAR(P.CODIGO_PRODUTO) = :CODIGO_PRODUTO AND CL.CODIGO_CLIENTE(+) = :CODIGO_CLIENTE"),
                  {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), v_sequencial_tabela_preco},
                   {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()},
                   {QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente},
                   {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), v_sequencial_condicao_pagamento},
                   {QStringLiteral("DATA_INICIAL"), QDateTime(DataInicial->Date(), QTime(0, 0))},
                   {QStringLiteral("CODIGO_PRODUTO"), codigo.toString().trimmed()}});
    if (P->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Produto não encontrado!"), ui::mtError, {ui::mbOK});
        codigo = QVariant();
        Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Clear();
        // A row without product is discarded by its post, once the cell's editor has closed.
        QMetaObject::invokeMethod(
            this, [this] { ui::Application::Instance().Guard([this] { PostaPendente(); }); }, Qt::QueuedConnection);
        return;
    }
    Q_Produtos.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(P->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(P->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    Q_Produtos.FieldByName(QStringLiteral("PRECO_ANTERIOR"))->SetValue(P->FieldByName(QStringLiteral("PRECO_ANTERIOR"))->Value());
    for (const char* campo : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        Q_Produtos.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
}

void TF_LiberacaoPrecoProduto::QuantidadeDigitada(const QVariant& valor) {
    if (v_variacao_unidade_vendida != 1) return;
    if (Q_Produtos.State() != data::dsInsert && Q_Produtos.State() != data::dsEdit) return;
    const double quantidade = rtl::StrToFloatDef(valor.toString(), 0);
    const auto preco = PrecoTabelaLiberacao(v_sequencial_tabela_preco,
                                            Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat(),
                                            v_sequencial_condicao_pagamento, quantidade);
    if (!preco) return;
    Q_Produtos.FieldByName(QStringLiteral("PRECO_ANTERIOR"))->SetAsFloat(preco->Preco);
    Q_Produtos.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->SetAsFloat(quantidade);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    // 1. A row without product goes.
    if (campo("CODIGO_PRODUTO")->IsNull() || campo("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
        d.Cancel();
        rtl::Abort();
    }
    // 2-3.
    if (campo("PRECO_LIBERADO")->AsFloat() == 0) {
        campo("COMISSAO")->SetAsFloat(0);
        campo("ALTERA_COMISSAO")->SetAsFloat(0);
    }
    if (v_sequencial_condicao_pagamento != 0 &&
        !CondicaoValidaParaTabela(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        ui::MessageDlg(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    // 4. Grouped bands.
    int foraAlcada = 0;
    const double anterior = campo("PRECO_ANTERIOR")->AsFloat();
    const double liberado = campo("PRECO_LIBERADO")->AsFloat();
    if (ComparaDecimais(4, anterior, liberado) > 0) {
        const TResultadoFaixaLiberacao faixa = AvaliaFaixaLiberacao(TFormaFaixaLiberacao::Agrupada, anterior, liberado);
        if (!faixa.DentroFaixa) {
            if (!PermiteLiberacaoForaFaixa(Q_PermissaoUsuario)) {
                ui::MessageDlg(faixa.Mensagem, ui::mtWarning, {ui::mbOK});
                rtl::Abort();
            }
            foraAlcada = 1;
        }
    }
    // 5. The write block, committed at its end; a released price of 0 writes nothing.
    const double chave = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_LIBERACAO_PRECO"));
    if (liberado == 0) return;
    ParametrosDaEscolha(Q_Atualiza);
    const std::pair<const char*, QVariant> valores[] = {
        {"ID_LIBERACAO_PRECO", chave},
        {"SEQUENCIAL_PRODUTO", campo("SEQUENCIAL_PRODUTO")->AsFloat()},
        {"PRECO_ANTERIOR", anterior},
        {"PRECO_LIBERADO", liberado},
        {"PESO_MINIMO_LIBERACAO", campo("PESO_MINIMO_LIBERACAO")->Value()},
        {"COMISSAO", campo("COMISSAO")->AsFloat()},
        {"ALTERA_COMISSAO", campo("ALTERA_COMISSAO")->AsFloat()},
        {"VENDA_LIBERADA", campo("VENDA_LIBERADA")->AsFloat()},
        {"REDE", CheckBox1->Checked() ? 1 : 0},
        {"LIBERADO_PRECO_FORA_ALCADA", foraAlcada}};
    for (const auto& [nome, valor] : valores) {
        data::Param* p = Q_Atualiza.ParamByName(QString::fromLatin1(nome));
        if (nome == std::string_view("PESO_MINIMO_LIBERACAO")) p->SetDataType(data::ftFloat);
        p->SetValue(valor);
    }
    Q_Atualiza.ExecSQL();
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick(ui::Component&) {
    if (!B_Exclui->Enabled()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    if (Q_Produtos.State() == data::dsInsert) Q_Produtos.Cancel();
    else if (Q_Produtos.State() == data::dsEdit) Q_Produtos.Post();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("BEGIN\n  DELETE /*PRG#1212*/ FROM VELDA_VEN.LIBERACAO_PRECO L\n"
                                    "   WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND ") +
                     QString::fromUtf8(SqlDaEscolha) + QStringLiteral(";\n  COMMIT;\nEND;"));
    ParametrosDaEscolha(*Q);
    Q->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->SetValue(Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
    Q->ExecSQL();
    b_executeClick(*b_execute);
}

void TF_LiberacaoPrecoProduto::b_produtosClick(ui::Component&) {
    std::unique_ptr<TF_LiberacaoPrecoProdutoPadrao> padrao(CriaForm<TF_LiberacaoPrecoProdutoPadrao>(this));
    padrao->ShowModal();
    padrao.reset();
    b_executeClick(*b_execute);
}

// ---- Lookups --------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::Pesquisa(ui::Control* edit, const QString& sql, int resultado, int operador, int coluna,
                                        const Valores& valores) {
    if (edit->CanFocus()) edit->SetFocus();
    QVariant escolhido;
    F_PesquisaGlobal5->Open(sql, valores, resultado, escolhido, QString(), pgWordSearch, operador, coluna);
    if (!escolhido.isValid() || escolhido.isNull()) return;
    edit->SetText(escolhido.toString());
    if (edit->OnExit) edit->OnExit(*edit);
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick() {
    if (Q_Produtos.State() != data::dsInsert && Q_Produtos.State() != data::dsEdit) return;
    QVariant codigo;
    F_PesquisaGlobal5->Open(SqlProdutosForaDoPadrao(),
                            1, codigo, QString(), pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    CarregaProduto(codigo);
    Q_Produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(codigo);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click(ui::Component&) {
    Pesquisa(NumEdit1,
             QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\",\n"
                            "       E.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
                            "  FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE E\n"
                            " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL\n"
                            "   AND CR.USUARIO_EXCLUSAO IS NULL AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                            "   AND E.ID_ENTIDADE = R.ID_ENTIDADE ORDER BY 2"),
             1, 3, 2, {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente}});
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click(ui::Component&) {
    Pesquisa(NumEdit2,
             QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\",\n"
                            "       E.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
                            "  FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E\n"
                            " WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
                            "   AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE ORDER BY 2"),
             1, 3, 2);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click(ui::Component&) {
    Pesquisa(NumEdit3,
             QStringLiteral("SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
                            "  FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR, VELDA_VEN.TABELA_PRECO T\n"
                            " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                            "   AND T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
                            "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1"),
             1, 3, 1,
             {{QStringLiteral("CODIGO_REPRESENTANTE"), v_codigo_representante},
              {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click(ui::Component&) {
    Pesquisa(NumEdit4,
             SqlPesquisaCondicoes(),
             2, 3, 1,
             {{QStringLiteral("CLIENTE"), v_codigo_cliente}, {QStringLiteral("TABELA"), v_sequencial_tabela_preco}});
}
