/*
 * Runs the list of manually typed outgoing notes: it filters them by company, period and
 * situation, and starts their creation, change, deletion and electronic transmission. FormShow
 * fills the filters, Q_Nota_SaidaBeforeOpen turns them into query parameters and rows of a
 * selection table, and AjustaAcoes sets the buttons from the current row. Editing takes place in
 * F_Nota_Avulsa_Detalhe, a single detail form created with this screen and working on the same
 * Q_Nota_Saida, so its controls must be enabled or disabled anew before each opening. Two readers
 * installed at program start let other screens ask for the current note through F_Nota_Avulsa.
 */
#include "sales/notes/standalone/U_Nota_Avulsa.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_NotaAvulsaCorrente.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

// Null while there is no screen to read. The readers below test it at each call, so they can be
// installed before a screen exists; the destructor clears it so that they don't follow a dead
// pointer.
TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

namespace {
// The receivable titles' rules read the current note of this screen while it exists.
[[maybe_unused]] const bool registrado = [] {
    // Installed during static initialization, for the side effect alone; the constant just gives
    // the lambda a place to run. The dataset returned still belongs to the screen and dies with
    // it, so a caller must ask again rather than keep the pointer.
    TelasNotaReceber().notaAvulsa = []() -> data::Dataset* { return F_Nota_Avulsa ? &F_Nota_Avulsa->Q_Nota_Saida : nullptr; };
    return true;
}();
}  // namespace

namespace {
// The current note of the open screen, for the certificate screen.
const bool leitorNotaAvulsa = (LeitorNotaAvulsaCorrente() = []() -> std::optional<NotaAvulsaCorrente> {
    // Evaluated at each call, not at installation. No screen gives nullopt, which differs from an
    // open screen with an empty list: that one gives a value whose note fields keep their
    // defaults.
    if (!F_Nota_Avulsa) return std::nullopt;
    TF_Nota_Avulsa& t = *F_Nota_Avulsa;
    NotaAvulsaCorrente nota;
    if (t.Q_Nota_Saida.Active() && !t.Q_Nota_Saida.IsEmpty()) {
        nota.sequencial = t.Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        nota.numero = t.Q_Nota_Saida.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat();
    }
    // Taken from the filter and not from the note, so the company is filled even when the list is
    // closed or empty.
    nota.empresa = t.combo_empresas->KeyValue().toDouble();
    if (t.Q_Empresa.Active() && !t.Q_Empresa.IsEmpty()) {
        // NOME_EMPRESA is the plain name, without the "(01) " prefix that the same query puts on
        // RAZAO_SOCIAL for the combo. CIDADE already carries the state, in the form "city - UF".
        nota.nomeEmpresa = t.Q_Empresa.FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        nota.cidade = t.Q_Empresa.FieldByName(QStringLiteral("CIDADE"))->AsString();
    }
    return nota;
}, true);
}  // namespace

namespace {

// A query on the session, not yet opened; the caller owns it.
std::unique_ptr<data::Query> NovaConsulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// The typed notes of a company and period, with what the list and the detail show of them; the outer
// select lets the base list order by a clicked column.
const char* const SqlNotaSaida =
    "SELECT * FROM (\n"
    "SELECT NS.*,\n"
    "       NVL(NS.SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA DV\n"
    "                                           WHERE DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
    "                                 THEN 'D' ELSE 'P' END) SITUACAO_NOTA,\n"
    "       SUBSTR(NS.OBSERVACOES_CORPO, 1, 250) OBS_CORPO,\n"
    "       CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.CGC CGC_CLIENTE, CL.UF ESTADO_CLIENTE,\n"
    "       CL.ENDERECO || ' ' || CL.NUMERO ENDERECO_CLIENTE, CL.CIDADE CIDADE_CLIENTE, CL.BAIRRO BAIRRO_CLIENTE,\n"
    "       CL.CEP CEP_CLIENTE, CL.INSCRICAO INSCRICAO_CLIENTE, CL.ENDERECO_COBRANCA ENDERECO_COBRANCA_CLIENTE,\n"
    "       CL.CEP_COBRANCA CEP_COBRANCA_CLIENTE, CL.SUFRAMA, CL.DATA_VALIDADE_SUFRAMA, CL.ORGAO_PUBLICO,\n"
    "       NVL(NS.ID_CUPOM, 0) NOTA_PDV,\n"
    "       CP.OPERACAO, CP.DESCRICAO DESCRICAO_CATEGORIA, CP.NOTA_COMPLEMENTO, CP.NFE_PRODUTOR_RURAL,\n"
    "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       PR.DESCRICAO,\n"
    "       CO.CODIGO_CONDICAO_PAGAMENTO, CO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
    "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
    "       PE.NUMERO_PEDIDO, PE.DATA_EMISSAO EMISSAO_PEDIDO,\n"
    "       IX.DESCRICAO DESCRICAO_INDICE,\n"
    "       CASE WHEN FO.CGC IS NOT NULL THEN FO.UF ELSE CL.UF END UF_CLIENTE_FORNECEDOR,\n"
    "       EM.UF UF_EMPRESA, NVL(EM.INCIDE_ISS, 0) INCIDE_ISS, EM.RAMO_ATIVIDADE,\n"
    "       (SELECT COUNT(*) FROM VELDA_MAT.TRANSFERENCIA T\n"
    "         WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TRANSFERENCIA,\n"
    "       NVL(RA.NOTA_SAIDA, RF.NOTA_SAIDA) NUMERO_NOTA_REFERENCIADA,\n"
    "       NVL(RA.ESPECIE, RF.ESPECIE) ESPECIE_REFERENCIADA,\n"
    "       NVL(RA.SERIE, RF.SERIE) SERIE_REFERENCIADA,\n"
    "       NVL(RA.DATA_EMISSAO, RF.DATA_EMISSAO) DATA_EMISSAO_REFERENCIADA,\n"
    "       PD.CODIGO_PDV, PD.NOME_PDV,\n"
    "       SUBSTR(CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0\n"
    "                   THEN VELDA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')\n"
    "                   ELSE VELDA_NFE.DESCRICAO_SITUACAO(NS.SITUACAO, 'NS') END, 1, 255) DESC_SITUACAO,\n"
    "       CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0\n"
    "            THEN VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,\n"
    "       NVL(MN.CODIGO, MC.CODIGO) MODELO_DOCUMENTO, NVL(MN.VALIDA_CFOP, MC.VALIDA_CFOP) VALIDA_CFOP,\n"
    "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,\n"
    "       CA.DESCRICAO DESCRICAO_COD_ATIVIDADE,\n"
    "       PO.DESCRICAO DESC_PORTO\n"
    "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
    "  JOIN VELDA_FIN.INDICE IX ON IX.CODIGO_INDICE = NS.CODIGO_INDICE\n"
    "  JOIN VELDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CO\n"
    "    ON CO.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELDA_MAT.NOTA_SAIDA RA\n"
    "    ON RA.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA AND RA.ORIGEM = 'M'\n"
    "  LEFT JOIN VELDA_MAT.NOTA_SAIDA RF\n"
    "    ON RF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA AND NVL(RF.ORIGEM, ' ') <> 'M'\n"
    "  LEFT JOIN VELDA_FIN.PDV PD ON PD.SEQUENCIAL_PDV = NS.SEQUENCIAL_PDV\n"
    "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_MAT.CODIGO_ATIVIDADE CA ON CA.CODIGO_ATIVIDADE = NS.CODIGO_ATIVIDADE_SERVICO\n"
    "  LEFT JOIN VELDA_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = NS.SEQUENCIAL_PORTO\n"
    " WHERE NS.ORIGEM = 'M'\n"
    "   AND NS.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND TRUNC(NS.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    ") X\n"
    " WHERE X.SITUACAO_NOTA IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY X.DATA_EMISSAO DESC, X.NOTA_SAIDA DESC";

// The stored columns of a typed note, in the order the update object writes them.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_LANCAMENTO", "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "ESPECIE",
    "SERIE", "DATA_SAIDA", "DATA_EMISSAO", "TOTAL_PRODUTOS", "VALOR_TOTAL", "OBSERVACOES", "DESCONTO", "FRETE",
    "DESPESAS_ACESSORIAS", "OBSERVACOES_LIVROS_FISCAIS", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS",
    "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO", "PRORROGACAO_VENCIMENTO", "SEQUENCIAL_ROMANEIO",
    "TIPO_FRETE", "SEQUENCIAL_TIPO_TRANSFERENCIA", "NUMERO_LIVROS", "CODIGO_CLIENTE", "CODIGO_EMPRESA_ORIGEM",
    "SEQUENCIAL_DISPLAY", "DATA_CANCELAMENTO", "SEQUENCIAL_TRANSPORTADORA", "USUARIO_CANCELAMENTO",
    "SEQUENCIAL_CATEGORIA_PEDIDO", "PESO_BRUTO", "PESO_LIQUIDO", "ORIGEM", "PLACA_VEICULO", "ID_PROPRIEDADE_RURAL",
    "NOTA_MANUAL", "VALOR_IPI", "ALIQUOTA_FRETE", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_CONDICAO_PAGAMENTO",
    "SELO_FISCAL", "UF", "NUMERO_COMPLEMENTO", "CODIGO_INDICE", "UF_PLACA", "ID_NOTA_FISCAL_REFERENCIA",
    "SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CHAVE_ACESSO_NFE",
    "CODIGO_ATIVIDADE_SERVICO", "ID_PESAGEM", "FINALIDADE_EMISSAO", "DESCONTO_VALOR", "SEQUENCIAL_PORTO"};

// The value bound for a column: empty PRORROGACAO_VENCIMENTO and VALOR_IPI are written as 0.
QString Valor(const QString& coluna) {
    // Valor("VALOR_IPI") gives "NVL(:VALOR_IPI, 0)" and Valor("SERIE") gives ":SERIE". The default
    // is applied by the database while writing, so the field in the dataset stays empty until the
    // list is read again.
    if (coluna == QLatin1String("PRORROGACAO_VENCIMENTO") || coluna == QLatin1String("VALOR_IPI"))
        return QStringLiteral("NVL(:%1, 0)").arg(coluna);
    return QLatin1Char(':') + coluna;
}

// Names and values grow in the same loop, so the nth value belongs to the nth column. The key is
// put first by hand because kColunasGravadas leaves it out; a new stored column needs to be added
// to that array alone to reach both the insert and the update.
QString SqlInsere() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_NOTA_SAIDA")}, valores{QStringLiteral(":SEQUENCIAL_NOTA_SAIDA")};
    for (const char* c : kColunasGravadas) {
        colunas << QString::fromLatin1(c);
        valores << Valor(QString::fromLatin1(c));
    }
    return QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (%1)\nVALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Writes the whole column list on each update, not just what changed. The key is left out of the
// SET part and appears as the OLD_ parameter of the WHERE, which ties the update to one existing
// note.
QString SqlModifica() {
    QStringList pares;
    for (const char* c : kColunasGravadas)
        pares << QString::fromLatin1(c) + QStringLiteral(" = ") + Valor(QString::fromLatin1(c));
    return QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET %1\n WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA")
        .arg(pares.join(QStringLiteral(", ")));
}

// The statement passed in must name its parameter "nota", as that is the one bound here. One row
// is enough for true; the columns it returns are not looked at.
bool ExisteLinha(const QString& sql, double chave) {
    auto Q = NovaConsulta(sql);
    Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(chave);
    Q->Open();
    return !Q->IsEmpty();
}

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Nota_Avulsa")),
      TNotaAvulsaImpressao(&Data_Base()),
      Q_Nota_Saida(&Data_Base(), "Q_Nota_Saida"),
      Upd_Nota_Saida("Upd_Nota_Saida"),
      DS_Nota_Saida(&Q_Nota_Saida, QStringLiteral("DS_Nota_Saida")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa, QStringLiteral("DS_Empresa")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_NumeroNFe(&Data_Base(), "Q_NumeroNFe"),
      Q_VerificaCliente(&Data_Base(), "Q_VerificaCliente"),
      Q_buscaNumeroAtual(&Data_Base(), "Q_buscaNumeroAtual") {
    SetCaption(QStringLiteral("Nota Fiscal de Saída Manual"));
    SetClientWidth(980);
    SetClientHeight(540);
    // Held as a replaceable function, so the manager can be swapped without touching b_eDocClick,
    // which calls it with the company selected at that moment.
    CriaGerenciador = [](double empresa) { return CriaGerenciadorEDoc(0, empresa); };
    CriaDatasets();
    CriaControles();
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    // Comes last, when the queries have their SQL and handlers and the controls exist, since the
    // creation steps rely on both.
    Create();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    // The comparison keeps the destruction of one instance from clearing the pointer when it
    // already refers to another.
    if (F_Nota_Avulsa == this) F_Nota_Avulsa = nullptr;
}

void TF_Nota_Avulsa::CriaDatasets() {
    Q_Nota_Saida.SQL().SetText(QString::fromUtf8(SqlNotaSaida));
    // Posted rows wait in the cache until they are applied. The select joins many tables inside an
    // outer query, so the writing goes through the three statements of Upd_Nota_Saida, which touch
    // NOTA_SAIDA alone.
    Q_Nota_Saida.SetCachedUpdates(true);
    Upd_Nota_Saida.InsertSQL().SetText(SqlInsere());
    Upd_Nota_Saida.ModifySQL().SetText(SqlModifica());
    Upd_Nota_Saida.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    Q_Nota_Saida.SetUpdateObject(&Upd_Nota_Saida);
    Q_Nota_Saida.BeforeOpen = [this](data::Dataset& d) { Q_Nota_SaidaBeforeOpen(d); };
    Q_Nota_Saida.AfterOpen = [this](data::Dataset& d) { Q_Nota_SaidaAfterOpen(d); };
    Q_Nota_Saida.AfterScroll = [this](data::Dataset& d) { Q_Nota_SaidaAfterScroll(d); };
    Q_Nota_Saida.AfterInsert = [this](data::Dataset& d) { Q_Nota_SaidaAfterInsert(d); };
    Q_Nota_Saida.BeforePost = [this](data::Dataset& d) { Q_Nota_SaidaBeforePost(d); };
    Q_Nota_Saida.AfterPost = [this](data::Dataset& d) { Q_Nota_SaidaAfterPost(d); };
    Q_Nota_Saida.BeforeDelete = [this](data::Dataset& d) { Q_Nota_SaidaBeforeDelete(d); };

    // Lists the companies for which PERMISSAO_EMPRESA answers 1. ORDER BY 2 sorts by the text
    // shown: company 7 becomes "(07) ...", and the leading zero keeps it before "(10) ...".
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL, UF,\n"
        "       CIDADE || ' - ' || UF CIDADE, RAZAO_SOCIAL NOME_EMPRESA\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2"));
    Q_Parametros.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Opening this query also calls GERAR_NUMERO_NFE, once for the category row found. A category
    // that doesn't exist gives no row and so no number.
    Q_NumeroNFe.SQL().SetText(QStringLiteral(
        "SELECT NVL(UTILIZA_SERIE_ESPECIFICA, 0) UTILIZA_SERIE_ESPECIFICA, SERIE_ESPECIFICA, ESPECIE_ESPECIFICA,\n"
        "       VELDA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO) NUMERO_NOTA\n"
        "  FROM VELDA_VEN.CATEGORIA_PEDIDO\n"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_VerificaCliente.SQL().SetText(QStringLiteral(
        "SELECT ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_buscaNumeroAtual.SQL().SetText(QStringLiteral(
        "SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"));
}

void TF_Nota_Avulsa::CriaControles() {
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Print->SetVisible(false);
    B_Localiza = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QString());
    b_eDoc = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_eDoc"), QStringLiteral("e&Doc"),
                            QStringLiteral("Abrir gerenciador eDoc"));
    B_Localiza->OnClick = [this](ui::Component& s) { B_LocalizaClick(s); };
    b_eDoc->OnClick = [this](ui::Component& s) { b_eDocClick(s); };
    // The menu entries press the toolbar buttons instead of calling the handlers, so toolbar and
    // shortcut share one path.
    Localiza1 = PopupMenu1->AddItem(QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QStringLiteral("Ctrl+L"),
                                    [this](ui::Component&) { B_Localiza->Click(); });
    eDoc1 = PopupMenu1->AddItem(QStringLiteral("eDoc1"), QStringLiteral("eDoc"), QStringLiteral("Ctrl+D"),
                                [this](ui::Component&) { b_eDoc->Click(); });

    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"), this);
    Panel_Filtro->SetAlign(ui::alTop);
    Panel_Filtro->SetHeight(58);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, Panel_Filtro);
        l->SetCaption(texto);
        l->SetBounds(x, y, 90, 15);
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Empresa"), 8, 4);
    combo_empresas = new ui::DBLookupComboBox(this, QStringLiteral("combo_empresas"), Panel_Filtro);
    combo_empresas->SetBounds(8, 20, 320, 21);
    combo_empresas->SetListSource(&DS_Empresa);
    // KeyValue yields this code while the user sees RAZAO_SOCIAL. EmpresaSelecionada and the
    // reader for the certificate screen both depend on it being the numeric company code.
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Período"), 336, 4);
    ADTDataInicial = new ui::DateEdit(this, QStringLiteral("ADTDataInicial"), Panel_Filtro);
    ADTDataInicial->SetBounds(336, 20, 95, 21);
    ADTDataFinal = new ui::DateEdit(this, QStringLiteral("ADTDataFinal"), Panel_Filtro);
    ADTDataFinal->SetBounds(436, 20, 95, 21);
    auto caixa = [this](const QString& nome, const QString& texto, int x, int y, bool marcada) {
        auto* c = new ui::CheckBox(this, nome, Panel_Filtro);
        c->SetCaption(texto);
        c->SetBounds(x, y, 100, 17);
        c->SetChecked(marcada);
        return c;
    };
    // The first three situations start checked and the last three unchecked, so the first opening
    // shows notes that still need work. The captions given here are provisional: FormShow replaces
    // them with the database's texts.
    CkbAbertas = caixa(QStringLiteral("CkbAbertas"), QStringLiteral("Abertas"), 540, 6, true);
    CkbDivergentes = caixa(QStringLiteral("CkbDivergentes"), QStringLiteral("Divergente"), 645, 6, true);
    CkbEmEmissao = caixa(QStringLiteral("CkbEmEmissao"), QStringLiteral("Em Emissão"), 750, 6, true);
    CkbEmitidas = caixa(QStringLiteral("CkbEmitidas"), QStringLiteral("Emitida"), 540, 30, false);
    CkbCanceladas = caixa(QStringLiteral("CkbCanceladas"), QStringLiteral("Cancelada"), 645, 30, false);
    CkbDenegadas = caixa(QStringLiteral("CkbDenegadas"), QStringLiteral("Denegada"), 750, 30, false);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Nota_Saida);
    DBGrid1->SetReadOnly(true);
    // Several rows can be marked because b_eDocClick sends the marked service notes together; the
    // other actions work on the current row.
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect | ui::dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"MODELO_DOCUMENTO", "Mod.", 35}, Coluna{"ESPECIE", "Esp.", 40},
                            Coluna{"SERIE", "Série", 40}, Coluna{"NOTA_SAIDA", "Documento", 70},
                            Coluna{"DESC_SITUACAO", "Situação", 90}, Coluna{"DESC_FORMA_EMISSAO", "Modo", 70},
                            Coluna{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60},
                            Coluna{"CODIGO_CLIENTE", "Destinatário", 70},
                            Coluna{"RAZAO_SOCIAL_CLIENTE", "Razão Social", 200}, Coluna{"DATA_EMISSAO", "Emissão", 75},
                            Coluna{"DATA_SAIDA", "Saída", 75}, Coluna{"VALOR_TOTAL", "Valor Total", 90},
                            Coluna{"CRIACAO", "Criação", 130}}) {
        auto* col = DBGrid1->Columns.Add();
        // Field names and titles are read as UTF-8 because some titles carry accents. Each field
        // name must match a column of SqlNotaSaida, including the computed ones such as
        // DESC_SITUACAO and CRIACAO.
        col->FieldName = QString::fromUtf8(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](ui::DBGridDrawArgs& a) { DBGrid1DrawColumnCell(a); };
    DBGrid1->OnDblClick = [this](ui::Component&) {
        // AjustaAcoes switches the button off for situations C and R, so a double click on such a
        // note does nothing.
        if (B_Altera->Enabled()) B_Altera->Click();
    };
    Grid = DBGrid1;
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    RDprint.TamanhoQteLinhas = 72;
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = textprint::Seis;
    RDprint.FonteTamanhoPadrao = textprint::S20cpp;
    // Abort raises the silent exception, which unwinds the running print routine without showing
    // an error message.
    RDprint.OnCancel = [](textprint::TRDprint&) { rtl::Abort(); };
}

// ---- Creation, showing and closing ----------------------------------------------------------------------

void TF_Nota_Avulsa::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    MainTable = &Q_Nota_Saida;
    // The other methods use this pointer without testing it, so the detail must exist from here
    // until FormDestroy.
    F_Nota_Avulsa_Detalhe = new TF_Nota_Avulsa_Detalhe(this);
    F_Nota_Avulsa_Detalhe->Create();
    // The hidden invoiced-notes list is the print routines' context while this screen lives; the one
    // it replaces (the invoicing screen's, or none) is put back when it goes.
    nota_faturada_ = CriaNotaFaturada(this);
}

void TF_Nota_Avulsa::FormDestroy(ui::Component& sender) {
    TF_EntryGrid2::FormDestroy(sender);
    if (F_Nota_Avulsa_Detalhe) {
        // Freed here and set to null at once, as the pointer is global and would otherwise outlive
        // the form. The same goes for nota_faturada_, whose release puts the earlier print context
        // back.
        F_Nota_Avulsa_Detalhe->Free();
        F_Nota_Avulsa_Detalhe = nullptr;
    }
    if (nota_faturada_) {
        nota_faturada_->Free();
        nota_faturada_ = nullptr;
    }
}

void TF_Nota_Avulsa::FormShow(ui::Component& sender) {
    // 1. Captions and colours of the situation boxes, as every screen with these filters shows them.
    const std::pair<ui::CheckBox*, const char*> caixas[] = {{CkbAbertas, "D"},    {CkbDivergentes, "I"},
                                                            {CkbEmEmissao, "E"},  {CkbEmitidas, "A"},
                                                            {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    // The codes sent here are the procedure's own and differ from the list's. Open notes, for
    // instance, go as "D" here and as "P" in Q_Nota_SaidaBeforeOpen, where "D" means divergent;
    // the two tables must not be merged.
    for (const auto& [caixa, codigo] : caixas) {
        auto Q = NovaConsulta(QStringLiteral(
            "BEGIN VELDA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO => :SITUACAO, COR_LABEL => :COR_LABEL); END;"));
        Q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(QString::fromLatin1(codigo));
        // The parameter goes in as the code and comes back as the caption, so it has to be
        // declared input and output before the call.
        Q->ParamByName(QStringLiteral("SITUACAO"))->SetParamType(data::ptInputOutput);
        Q->ParamByName(QStringLiteral("COR_LABEL"))->SetDataType(data::ftString);
        Q->ParamByName(QStringLiteral("COR_LABEL"))->SetParamType(data::ptOutput);
        Q->ExecSQL();
        caixa->SetCaption(Q->ParamByName(QStringLiteral("SITUACAO"))->AsString());
        // This colour does double duty: DBGrid1DrawColumnCell paints each row of the list with the
        // font colour of the box of its situation.
        caixa->SetFontColor(ui::StringToColor(Q->ParamByName(QStringLiteral("COR_LABEL"))->AsString()));
    }
    // 2. Electronic-note switches of the session's company.
    {
        auto Q = NovaConsulta(QStringLiteral(
            "SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM VELDA_VEN.PARAMETROS "
            "WHERE CODIGO_EMPRESA = :empresa"));
        Q->ParamByName(QStringLiteral("empresa"))->SetAsInteger(EmpresaAtual());
        Q->Open();
        utiliza_nfe = Q->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
        tipo_ambiente = Q->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
        tipo_emissor = Q->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    }
    // 3. Companies, the session's one selected.
    Q_Empresa.Close();
    // Reopened at each showing, so changes in the companies or in the user's permissions are
    // picked up. The key is selected afterwards, when the list holds the rows to find it in.
    Q_Empresa.Open();
    combo_empresas->SetKeyValue(EmpresaAtual());
    // 4. The last thirty days of the server's calendar.
    const QDate hoje = DataHoraServidor().date();
    // With today at 31 March the period runs from 1 to 31 March; BETWEEN includes both ends. The
    // server's date is used so that a wrong clock on the workstation doesn't shift the filter.
    ADTDataInicial->SetDate(hoje.addDays(-30));
    ADTDataFinal->SetDate(hoje);
    // 5. Rights and the list.
    TF_EntryGrid2::FormShow(sender);
    // Called after the base has done its part, so the situation of the current note has the last
    // word on the buttons.
    AjustaAcoes();
}

void TF_Nota_Avulsa::FormClose(ui::Component&, ui::TCloseAction&) {
    // Concerns the note on which the cursor stands when the screen closes, not the whole list. A
    // closed or empty list has nothing to complete.
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    const double nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    data::Query& trib = F_Nota_Avulsa_Detalhe->Q_Tributacao;
    // Closed before the parameter changes, as the detail may have left it open on another note;
    // the reopening then shows whether this note already has tax lines.
    trib.Close();
    trib.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota);
    trib.Open();
    auto Q = NovaConsulta(QStringLiteral(
        "SELECT P.CODIGO_PAIS FROM VELDA_FIS.EMPRESA E JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
        "WHERE E.CODIGO_EMPRESA = :empresa"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(Q_Nota_Saida.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q->Open();
    // Both conditions are needed: the company of the note must be in the country with code 55, and
    // the note must have no tax lines yet. The second one keeps a later closing on the same note
    // from generating them twice.
    if (Q->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsString() == QLatin1String("55") && trib.IsEmpty()) {
        auto G = NovaConsulta(QStringLiteral(
            "BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;"));
        G->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
        G->ExecSQL();
        // Generated as the screen closes: nothing after it would commit the note's tax lines.
        Data_Base().CommitAtOnce();
    }
}

int TF_Nota_Avulsa::EmpresaSelecionada() const {
    // With no company selected the empty key converts to 0, and the list is then asked for company
    // 0.
    return combo_empresas->KeyValue().toInt();
}

// ---- The list -----------------------------------------------------------------------------------------

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen(data::Dataset&) {
    // The old selection under key 0 is cleared first, or letters of an earlier opening would still
    // let their notes through. With Abertas and Emitidas checked the table receives P and I, and
    // the query keeps the notes whose SITUACAO_NOTA is one of them; with no box checked the list
    // comes out empty.
    LimpaClausulaIn(0);
    const std::pair<ui::CheckBox*, const char*> letras[] = {{CkbAbertas, "P"},  {CkbDivergentes, "D"},
                                                            {CkbEmEmissao, "G"}, {CkbEmitidas, "I"},
                                                            {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    for (const auto& [caixa, letra] : letras)
        if (caixa->Checked()) InsereClausulaIn(0, QString::fromLatin1(letra));
    // The list's own selection of situations, only read by its query: committed at once.
    Data_Base().CommitAtOnce();
    Q_Nota_Saida.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    // Both limits are bound at midnight, which works because the query truncates DATA_EMISSAO: a
    // note issued on the final day at 15:30 compares as 00:00 of that day and is included.
    Q_Nota_Saida.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(ADTDataInicial->Date(), QTime()));
    Q_Nota_Saida.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(ADTDataFinal->Date(), QTime()));
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterOpen(data::Dataset& d) {
    // Money and rates show two decimals, while the weights and the freight below show three.
    // FindField with the null test skips a column the select doesn't bring, so the names here
    // don't have to match it one by one.
    for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                              "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST"})
        if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    for (const char* campo : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
        if (data::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("##,###,##0.000"));
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll(data::Dataset&) {
    AjustaAcoes();
}

void TF_Nota_Avulsa::AjustaAcoes() {
    // A closed list leaves the buttons as they were. An empty one is not filtered out here, which
    // is why the handlers for change and deletion test for it themselves.
    if (!Q_Nota_Saida.Active()) return;
    // Reads the stored SITUACAO, not the computed SITUACAO_NOTA. Open and divergent notes have it
    // null, match none of the letters below and so keep both actions.
    const QString situacao = Q_Nota_Saida.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    bool altera = true;
    bool exclui = true;
    // Notes in situation C or R can be neither changed nor deleted from the list.
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) {
        altera = false;
        exclui = false;
    } else if (situacao == QLatin1String("I")) {
        // An issued note can be deleted just when NOTA_MANUAL is 1. Its change button stays
        // enabled on purpose, since B_AlteraClick opens such a note as a view.
        exclui = Q_Nota_Saida.FieldByName(QStringLiteral("NOTA_MANUAL"))->AsInteger() == 1;
    }
    // Applied after the situation rules, so that missing rights override whatever they allowed.
    if (NO_Delete) exclui = false;
    B_Altera->SetEnabled(altera);
    Altera1->SetEnabled(altera);
    B_Exclui->SetEnabled(exclui);
    Exclui1->SetEnabled(exclui);
    // Copied at each scroll so that it follows the current note. The query turns a null into 0, so
    // a company without the setting counts as not subject.
    Incide_ISS = Q_Nota_Saida.FieldByName(QStringLiteral("INCIDE_ISS"))->AsFloat();
}

void TF_Nota_Avulsa::DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a) {
    // The selected row is drawn in white while the grid has the focus, since the situation's
    // colour could be unreadable on the highlight. Without focus it keeps its own colour.
    if ((a.State & ui::gdSelected) && DBGrid1->Focused()) {
        a.Canvas.Font.Color = ui::clWhite;
        return;
    }
    // Uses SITUACAO_NOTA, where a null situation is already resolved into D when the note has
    // divergences and P when it has none, so open notes find their box too.
    const QString s = a.FieldValue(QStringLiteral("SITUACAO_NOTA")).toString();
    // Serves as the default: C and any letter not tested below take the colour of the cancelled
    // box.
    ui::CheckBox* caixa = CkbCanceladas;
    if (s == QLatin1String("I"))
        caixa = CkbEmitidas;
    else if (s == QLatin1String("P"))
        caixa = CkbAbertas;
    else if (s == QLatin1String("D"))
        caixa = CkbDivergentes;
    else if (s == QLatin1String("G"))
        caixa = CkbEmEmissao;
    else if (s == QLatin1String("R"))
        caixa = CkbDenegadas;
    a.Canvas.Font.Color = caixa->Font().Color;
}

void TF_Nota_Avulsa::Reabre() {
    // The close is what makes the filters count again, because they are read in
    // Q_Nota_SaidaBeforeOpen and a query already open would not pass through it.
    Q_Nota_Saida.Close();
    Q_Nota_Saida.Open();
    AjustaAcoes();
}

void TF_Nota_Avulsa::B_LocalizaClick(ui::Component&) {
    // Searches by reopening with the company, period and boxes as they are now; there is no
    // separate search.
    Reabre();
}

// ---- Actions ------------------------------------------------------------------------------------------

namespace {
// The detail's menu entries that New and Change switch on (and a transfer note or a view switch off).
std::vector<ui::MenuItem*> EntradasDoDetalhe(TF_Nota_Avulsa_Detalhe& d) {
    std::vector<ui::MenuItem*> itens;
    // Entries are found by object name and a missing one is skipped silently, so an item renamed
    // in the detail drops out of this switch without any error.
    for (const char* nome : {"Novo1", "Grava1", "Adiciona1", "Adiciona2", "Adiciona3", "Adiciona4", "Modifica1",
                             "Modifica2", "Modifica3", "Exclui1", "Exclui2", "Exclui3", "Exclui4", "Reprocessar1"})
        if (auto* m = d.findChild<ui::MenuItem*>(QString::fromLatin1(nome))) itens.push_back(m);
    return itens;
}
void HabilitaEntradas(TF_Nota_Avulsa_Detalhe& d, bool habilita) {
    for (ui::MenuItem* m : EntradasDoDetalhe(d)) m->SetEnabled(habilita);
}
}  // namespace

void TF_Nota_Avulsa::B_NovoClick(ui::Component&) {
    TF_Nota_Avulsa_Detalhe& d = *F_Nota_Avulsa_Detalhe;
    // The detail form is shared by all the openings, and an earlier view or transfer note may have
    // left it switched off. The initial values of the new row come from Q_Nota_SaidaAfterInsert.
    HabilitaControles(d, true);
    HabilitaEntradas(d, true);
    d.NovoRegistro(&Q_Nota_Saida);
    AjustaAcoes();
}

void TF_Nota_Avulsa::B_AlteraClick(ui::Component&) {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    TF_Nota_Avulsa_Detalhe& d = *F_Nota_Avulsa_Detalhe;
    const QString situacao = Q_Nota_Saida.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("I")) {
        // Printed: a view only, the row is never put in edit.
        HabilitaControles(d, false);
        HabilitaEntradas(d, false);
        // Must come after HabilitaControles, which has just switched off the controls of the form;
        // the user still needs the button to leave.
        d.B_Sair->SetEnabled(true);
        // Assigned directly because this path calls neither AlteraRegistro nor ConsultaRegistro.
        d.MainTable = &Q_Nota_Saida;
        d.ShowModal();
    } else {
        // TRANSFERENCIA is computed by the list's query as the number of transfer rows tied to the
        // note.
        if (Q_Nota_Saida.FieldByName(QStringLiteral("TRANSFERENCIA"))->AsInteger() == 1) {
            // A stock-transfer note: its number, the two observation texts and the transport data only.
            HabilitaControles(d, false);
            // Everything is switched off first and the exceptions are opened afterwards, so a
            // control added to the detail later stays locked for these notes by default.
            for (ui::Control* c : std::initializer_list<ui::Control*>{d.DBM_Observacoes_Corpo,
                                                                      d.DBM_Observacoes_Adicionais, d.DBE_Nota_Saida}) {
                c->SetEnabled(true);
                c->SetReadOnly(false);
            }
            for (const char* campo : {"OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS", "NOTA_SAIDA"})
                Q_Nota_Saida.FieldByName(QLatin1String(campo))->SetReadOnly(false);
            d.B_Sair->SetEnabled(true);
            d.B_Grava->SetEnabled(true);
            HabilitaEntradas(d, false);
            // Grava1 is among the entries that HabilitaEntradas has just switched off, so it is
            // enabled again after that call.
            d.Grava1->SetEnabled(true);
            d.habilita_campos_transportadora();
        } else {
            HabilitaControles(d, true);
            HabilitaEntradas(d, true);
        }
        // The button's state stands for the right to change, as AjustaAcoes computed it; without
        // that right the same form opens for consultation.
        if (B_Altera->Enabled())
            d.AlteraRegistro(&Q_Nota_Saida);
        else
            d.ConsultaRegistro(&Q_Nota_Saida);
    }
    AjustaAcoes();
}

void TF_Nota_Avulsa::B_ExcluiClick(ui::Component&) {
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty()) return;
    const double nota = Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    if (ExisteLinha(QStringLiteral("SELECT 1 FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"),
                    nota)) {
        ui::ShowMessage(QStringLiteral(
            "Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."));
        // Leaves by the silent exception, so neither the next check nor the deletion runs; the
        // user sees just the message above.
        rtl::Abort();
    }
    // The join with TITULO_RECEBER means that a leftover relationship row whose title no longer
    // exists doesn't block the deletion.
    if (ExisteLinha(QStringLiteral("SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                   "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
                                   "R.SEQUENCIAL_TITULO_RECEBER\n"
                                   " WHERE R.SEQUENCIAL_NOTA_SAIDA = :nota"),
                    nota)) {
        ui::ShowMessage(QStringLiteral("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) "
                                       "primeiro e depois excluir a nota."));
        rtl::Abort();
    }
    F_Nota_Avulsa_Detalhe->ExcluiRegistro(&Q_Nota_Saida);
    AjustaAcoes();
}

// Removes the titles tied to the note before the note goes, while the relationship rows that lead
// to them still exist. It runs directly on the session, whereas the note's own deletion waits in
// the cached updates. B_ExcluiClick has already refused notes with titles, so on that path there
// is normally nothing to remove.
void TF_Nota_Avulsa::Q_Nota_SaidaBeforeDelete(data::Dataset& d) {
    auto Q = NovaConsulta(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN\n"
        "  (SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
        "    WHERE SEQUENCIAL_NOTA_SAIDA = :nota)"));
    Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    Q->ExecSQL();
}

void TF_Nota_Avulsa::b_eDocClick(ui::Component&) {
    // The electronic document is reached through ID_NOTA_FISCAL, so a note without one has nothing
    // to manage.
    if (!Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty() ||
        Q_Nota_Saida.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull()) {
        ui::ShowMessage(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
        return;
    }
    if (F_Nota_Avulsa_Detalhe->NFeTrasmitidaForaSistema()) {
        ui::ShowMessage(QStringLiteral(
            "ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Corvana (eDoc)."));
        return;
    }
    IImplementsEdoc* edoc = CriaGerenciador(EmpresaSelecionada());
    // An NFe is handled alone, by the identifier of the current note, whatever rows are marked.
    // Other species go together as a selection.
    if (Q_Nota_Saida.FieldByName(QStringLiteral("ESPECIE"))->AsString() == QLatin1String("NFe")) {
        edoc->gerenciarNFe(Q_Nota_Saida.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger());
    } else {
        // Key 10 keeps this selection apart from key 0, which holds the situations of the list
        // filter.
        LimpaClausulaIn(10);
        // The loop moves the dataset's cursor, so the user's position is saved and restored. Each
        // move also fires AfterScroll, and the return to this row brings the buttons back to its
        // situation.
        const data::TBookmark atual = Q_Nota_Saida.GetBookmark();
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Nota_Saida.GotoBookmark(DBGrid1->SelectedRows[i]);
            data::Field* id = Q_Nota_Saida.FieldByName(QStringLiteral("ID_NOTA_FISCAL"));
            // Marked notes without an electronic document are left out silently, so fewer
            // documents than marked rows may reach the manager.
            if (!id->IsNull()) InsereClausulaIn(10, id->AsInteger());
        }
        Q_Nota_Saida.GotoBookmark(atual);
        // The manager only reads the selection.
        Data_Base().CommitAtOnce();
        // Receives the key of the selection and not a document identifier, unlike gerenciarNFe
        // above.
        edoc->gerenciarNFSe(10);
    }
    // Reads the notes again, so a situation changed while the manager was at work shows in the
    // list and in the buttons.
    Reabre();
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterInsert(data::Dataset& d) {
    const QDate hoje = DataHoraServidor().date();
    // The list's query keeps just the notes with ORIGEM 'M'; a note saved without it would not
    // appear on this screen again.
    d.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    // The key is drawn at insertion and not when saving, so it is known while the note is still
    // being typed. An abandoned note leaves a gap in the sequence.
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_SAIDA")));
    d.FieldByName(QStringLiteral("DATA_SAIDA"))->SetAsDateTime(QDateTime(hoje, QTime()));
    d.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(hoje, QTime()));
    // The note belongs to the company selected in the filter at this moment, the same one the list
    // is opened for.
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    d.FieldByName(QStringLiteral("TIPO_FRETE"))->SetAsString(QStringLiteral("C"));
    d.FieldByName(QStringLiteral("FINALIDADE_EMISSAO"))->SetAsString(QStringLiteral("1"));
    d.FieldByName(QStringLiteral("SITUACAO"))->Clear();
    // Repeats by hand what the query computes for a null SITUACAO without divergences, so the new
    // row gets the colour of open notes before the list is read again. The column is not in
    // kColunasGravadas and is not written.
    d.FieldByName(QStringLiteral("SITUACAO_NOTA"))->SetAsString(QStringLiteral("P"));
    // NOTA_PDV and NFE_PRODUTOR_RURAL are columns of the query and not stored ones; their zeros
    // serve the screen until the next reading. The others go to the table.
    for (const char* campo : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL",
                              "ALIQUOTA_FRETE", "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        d.FieldByName(QLatin1String(campo))->SetAsFloat(0);
    // The query joins INDICE without LEFT, so a note with no matching currency index would vanish
    // from the list; the default keeps new notes visible.
    d.FieldByName(QStringLiteral("CODIGO_INDICE"))->SetValue(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
}
