#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo*
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

namespace {

void Adverte(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

bool Vazio(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

double Num(const data::Field* f) {
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// An account of the note's company or of the head office of a branch company.
const char* const kEscopoConta =
    "(C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
    "                                                  WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))";
const char* const kEscopoGrupo =
    "(G2.CODIGO_EMPRESA = :empresa OR G2.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
    "                                                    WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))";
const char* const kObjetoDoUsuario =
    "EXISTS (SELECT 1 FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"
    "          JOIN VELDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"
    "         WHERE FU.USERNAME = USER AND OCF.CODIGO_OBJETO_CUSTO = %1)";

const char* const kMsgEmpenhoDireta =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila "
    "deste "
    "material! Verifique o cadastro de Conta Contábil!";
const char* const kMsgEmpenhoUnificado =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
    "para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!";
const char* const kMsgEmpenhoSeparado =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
    "não ser "
    "um empenho financeiro! Verifique no cadastro de empenho!";

// The global lookup over a statement whose :WordSearch is the typed word; `parametros` binds the rest.
// Answers the chosen row's column `resultado`, empty when cancelled.
QVariant Pesquisa(const QString& sql, int resultado, const std::function<void(data::Query&)>& parametros = {}) {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(sql);
    if (parametros) parametros(q);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    return codigo;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(ui::Component* owner,
                                                           TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo")),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil"),
      Q_INFORMAR_EQUIPAMENTO(&Data_Base(), "Q_INFORMAR_EQUIPAMENTO"),
      Q_ObjCusto(&Data_Base(), "Q_ObjCusto"),
      item_(item) {
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    SetClientWidth(540);
    SetClientHeight(276);
    data::DataSource* ds = &item->DS_Objeto_Custo_Empenho;
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y,
                         int largura) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y,
                            int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, ui::DBEdit* e) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 21, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    auto texto = [this](ui::Control* pai, const QString& nome, data::DataSource* fonte, const QString& coluna,
                        int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, largura, 15);
        t->Bind(fonte, coluna);
        return t;
    };
    rotulo(this, QStringLiteral("Label3"), QStringLiteral("Valor"), 12, 52, 60);
    DBEdit3 = campo(this, QStringLiteral("DBEdit3"), QStringLiteral("VALOR"), 12, 68, 110);
    rotulo(this, QStringLiteral("Label5"), QStringLiteral("Distribuído R$ "), 250, 56, 110);
    DBTextDistribuido = texto(this, QStringLiteral("DBTextDistribuido"), &item->DS_Total_Custo,
                              QStringLiteral("VALOR_DISTRIBUIDO"), 365, 53, 150);
    rotulo(this, QStringLiteral("Label6"), QStringLiteral("A Distribuir R$ "), 250, 86, 110);
    DBTextADistribuir = texto(this, QStringLiteral("DBTextADistribuir"), &item->DS_Total_Custo,
                              QStringLiteral("A_DISTRIBUIR"), 365, 83, 150);

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral(" Destino "));
    GroupBox1->SetBounds(8, 135, 524, 110);
    Label2 = rotulo(GroupBox1, QStringLiteral("Label2"), QStringLiteral("Conta Contábil"), 10, 23, 90);
    DBEdit2 = campo(GroupBox1, QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_EMPENHO"), 104, 20, 80);
    b_empenho = botao(GroupBox1, QStringLiteral("b_empenho"), DBEdit2);
    DBText2 =
        texto(GroupBox1, QStringLiteral("DBText2"), ds, QStringLiteral("DESCRICAO_EMPENHO"), 212, 20, 300);
    Label4 = rotulo(GroupBox1, QStringLiteral("Label4"), QStringLiteral("Bem"), 10, 53, 90);
    DBEdit4 = campo(GroupBox1, QStringLiteral("DBEdit4"), QStringLiteral("CODIGO_BEM"), 104, 50, 80);
    b_equipamento = botao(GroupBox1, QStringLiteral("b_equipamento"), DBEdit4);
    DBText4 = texto(GroupBox1, QStringLiteral("DBText4"), ds, QStringLiteral("DESCRICAO_BEM"), 212, 50, 300);
    Label1 = rotulo(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Objeto Custo"), 10, 83, 90);
    DBEdit1 = campo(GroupBox1, QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_OBJETO_CUSTO"), 104, 80, 80);
    b_objeto_custo = botao(GroupBox1, QStringLiteral("b_objeto_custo"), DBEdit1);
    DBText1 = texto(GroupBox1, QStringLiteral("DBText1"), ds, QStringLiteral("DESCRICAO_OBJETO_CUSTO"), 212,
                    80, 300);

    gbFrotas = new ui::GroupBox(this, QStringLiteral("gbFrotas"), this);
    gbFrotas->SetCaption(QStringLiteral(" Frotas "));
    gbFrotas->SetBounds(8, 245, 524, 60);
    rotulo(gbFrotas, QStringLiteral("Label7"), QStringLiteral("Quantidade"), 10, 27, 90);
    edtQuantidadeComb = campo(gbFrotas, QStringLiteral("edtQuantidadeComb"),
                              QStringLiteral("QUANTIDADE_COMBUSTIVEL"), 104, 24, 100);
    rotulo(gbFrotas, QStringLiteral("Label8"), QStringLiteral("KM Atual"), 230, 27, 70);
    edtKMAtual = campo(gbFrotas, QStringLiteral("edtKMAtual"), QStringLiteral("KM_ATUAL"), 304, 24, 100);

    auto grupoOrdem = [&](const QString& nome, const QString& titulo, const QString& coluna,
                          ui::DBEdit*& ordem, ui::SpeedButton*& pesquisa, const QString& nomeBotao,
                          const QString& nomeOrdem, const QString& nomeQuantidade, ui::DBEdit*& quantidade) {
        auto* g = new ui::GroupBox(this, nome, this);
        g->SetCaption(titulo);
        g->SetBounds(8, 245, 524, 80);
        rotulo(g, nome + QStringLiteral("_L1"), QStringLiteral("Ordem Serviço"), 10, 27, 90);
        ordem = campo(g, nomeOrdem, coluna, 104, 24, 80);
        pesquisa = botao(g, nomeBotao, ordem);
        rotulo(g, nome + QStringLiteral("_L2"), QStringLiteral("Quantidade"), 230, 27, 70);
        quantidade = campo(g, nomeQuantidade, QStringLiteral("QUANTIDADE_OS_MANUTENCAO"), 304, 24, 100);
        // The order's description (or the fleet order's opening date) below it.
        texto(g, nome + QStringLiteral("_Desc"), ds, QStringLiteral("DESC_ORDEM_SERVICO"), 104, 50, 410);
        g->SetVisible(false);
        return g;
    };
    gbManutencaoIndustrial =
        grupoOrdem(QStringLiteral("gbManutencaoIndustrial"), QStringLiteral(" Manutenção Industrial "),
                   QStringLiteral("NUM_OS_MANUTENCAO_INDUSTRIAL"), DBEditNROS, b_pesquisaOrdemServicoFrotas,
                   QStringLiteral("b_pesquisaOrdemServicoFrotas"), QStringLiteral("DBEditNROS"),
                   QStringLiteral("DBEditQTOS"), DBEditQTOS);
    gbOrdemServicoFrotas =
        grupoOrdem(QStringLiteral("gbOrdemServicoFrotas"), QStringLiteral(" Ordem de Serviço Frotas "),
                   QStringLiteral("NUM_OS_FROTAS"), DBEdit6, b_OrdemServicoFrotas,
                   QStringLiteral("b_OrdemServicoFrotas"), QStringLiteral("DBEdit6"),
                   QStringLiteral("DBEdit5"), DBEdit5);

    b_empenho->OnClick = [this](ui::Component&) { b_empenhoClick(); };
    b_objeto_custo->OnClick = [this](ui::Component&) { b_objeto_custoClick(); };
    b_equipamento->OnClick = [this](ui::Component&) { b_equipamentoClick(); };
    b_pesquisaOrdemServicoFrotas->OnClick = [this](ui::Component&) { b_pesquisaOrdemServicoFrotasClick(); };
    b_OrdemServicoFrotas->OnClick = [this](ui::Component&) { b_OrdemServicoFrotasClick(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit4->OnExit = [this](ui::Component&) { DBEdit4Exit(); };
    DBEditNROS->OnExit = [this](ui::Component&) { DBEditNROSExit(); };
    DBEdit6->OnExit = [this](ui::Component&) { DBEdit6Exit(); };
    for (ui::DBEdit* e : {DBEdit3, edtQuantidadeComb, edtKMAtual, DBEditQTOS, DBEdit5})
        e->OnExit = [this](ui::Component&) { ValorExit(); };
    auto f3 = [](ui::SpeedButton* b, bool testa) {
        return [b, testa](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && (!testa || b->Enabled())) b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(b_objeto_custo, true);
    DBEdit2->OnKeyDown = f3(b_empenho, false);
    DBEdit4->OnKeyDown = f3(b_equipamento, false);
    DBEditNROS->OnKeyDown = f3(b_pesquisaOrdemServicoFrotas, false);
    DBEdit6->OnKeyDown = f3(b_OrdemServicoFrotas, false);

    Q_ContaContabil.SQL().SetText(
        QStringLiteral(
            "SELECT A.CODIGO_CONTA_CONTABIL, A.CONTA, A.POSSUI_CENTRO_CUSTO, A.POSSUI_OBJETO_CUSTO,\n"
            "       CASE WHEN A.POSSUI_OBJETO_CUSTO = 1 THEN A.PRIMEIRO END CODIGO_OBJETO_CUSTO,\n"
            "       CASE WHEN A.POSSUI_OBJETO_CUSTO = 1 THEN (SELECT O.DESCRICAO FROM VELDA_GER.OBJETO_CUSTO "
            "O\n"
            "                                                  WHERE O.CODIGO_OBJETO_CUSTO = A.PRIMEIRO) END "
            "DESCRICAO\n"
            "  FROM (SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0) "
            "POSSUI_CENTRO_CUSTO,\n"
            "               (SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
            "                 WHERE L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
            "               (SELECT MIN(L.CODIGO_OBJETO_CUSTO) FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
            "                 WHERE L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) PRIMEIRO\n"
            "          FROM VELDA_FIS.CONTA_CONTABIL C\n"
            "         WHERE C.CONTA = :codigo_empenho AND ") +
        QString::fromUtf8(kEscopoConta) +
        QStringLiteral(") A\n"
                       " ORDER BY A.CODIGO_CONTA_CONTABIL"));
    Q_INFORMAR_EQUIPAMENTO.SQL().SetText(
        QStringLiteral("SELECT NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO,\n"
                       "       NVL(C.EXIGE_OS_MNT_APLICACAO_DIRETA, 0) EXIGE_OS_MNT_APLICACAO_DIRETA, "
                       "C.TIPO_OS_APLICACAO_DIRETA\n"
                       "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
                       "N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"));
    Q_ObjCusto.SQL().SetText(
        QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM VELDA_FIS.BEM WHERE ID_BEM = :id_bem"));
    FirstTabField = DBEdit3;
}

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() {
    if (F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
}

data::Query& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Linha() {
    return item_->Q_Objeto_Custo_Empenho;
}

data::Field* TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Campo(const char* nome) {
    return Linha().FieldByName(QLatin1String(nome));
}

QVariant TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Nota() const {
    return item_->Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
}

QVariant TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Empresa() const {
    const QVariant nota = Nota();
    if (Vazio(nota)) return QVariant();
    return BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_ENTRADA"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
}

int TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Referenciada() const {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT VELDA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:nota) REFERENCIADA FROM DUAL"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Nota());
    q.Open();
    return q.FieldByName(QStringLiteral("REFERENCIADA"))->AsInteger();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Edita() {
    if (!detalhe::EmEdicao(&Linha())) Linha().Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::BindNota(data::Query& q) const {
    auto liga = [&q](const char* nome, const QVariant& v) {
        if (data::Param* p = q.Params().FindParam(QLatin1String(nome))) p->SetValue(v);
    };
    liga("empresa", Empresa());
    liga("nota", Nota());
    liga("material", item_->Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
}

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Variante
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::VarianteEmpenho() const {
    if (item_->cbTipoAplicacao && item_->cbTipoAplicacao->Checked()) return Variante::AplicacaoDireta;
    return plano_contas_unificado == 1 ? Variante::Unificado : Variante::Separado;
}

QString TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::SqlEmpenho(Variante v, bool pesquisa) const {
    const QString filtro = pesquisa ? QStringLiteral("   AND UPPER(E.DESCRICAO) LIKE :WordSearch\n")
                                    : QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo\n");
    const int referenciada = Referenciada();
    // The reference kind bounds the accounts: those of the related notes' cost lines, or the expense
    // account of this material's group.
    auto restricao = [&](const QString& conta, bool escopoEmpresa) {
        if (referenciada == 1)
            return QStringLiteral(
                       "   AND %1 IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                       "D\n"
                       "                JOIN VELDA_MAT.NOTA_ENTRADA_CUSTO NC ON NC.SEQUENCIAL_NOTA_ENTRADA = "
                       "D.NOTA_ENTRADA_RELACIONADA\n"
                       "               WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota)\n")
                .arg(conta);
        if (referenciada == 2)
            return QStringLiteral(
                       "   AND %1 IN (SELECT G2.CONTA_DESPESA_ESTOQUE FROM VELDA_MAT.GRUPO_CONTA_CONTABIL "
                       "G2\n"
                       "                JOIN VELDA_MAT.MATERIAL M2 ON M2.CODIGO_FAMILIA = G2.CODIGO_FAMILIA\n"
                       "                 AND M2.CODIGO_GRUPO = G2.CODIGO_GRUPO\n"
                       "               WHERE M2.CODIGO_MATERIAL = :material AND %2)\n")
                .arg(conta, escopoEmpresa ? QString::fromUtf8(kEscopoGrupo)
                                          : QStringLiteral("G2.CODIGO_EMPRESA = :empresa"));
        return QString();
    };
    switch (v) {
        case Variante::AplicacaoDireta:
            return QStringLiteral(
                       "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                       "  FROM VELDA_GER.EMPENHO E\n"
                       "  LEFT JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = "
                       "E.SEQUENCIAL_GRUPO_EMPENHO\n"
                       "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = :material\n"
                       "  JOIN VELDA_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND "
                       "GR.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                       " WHERE E.ATIVO = 1\n") +
                   (pesquisa ? QStringLiteral("   AND G.TIPO IN ('D', 'I')\n") : QString()) +
                   QStringLiteral(
                       "   AND ((GR.CODIGO_EMPENHO IS NOT NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = "
                       "0\n"
                       "         AND E.CODIGO_EMPENHO = GR.CODIGO_EMPENHO)\n"
                       "     OR (GR.CODIGO_EMPENHO IS NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                       "         AND E.CODIGO_EMPENHO IN (SELECT GO.CODIGO_EMPENHO FROM "
                       "VELDA_MAT.GRUPO_OBJETO_EMPENHO GO\n"
                       "                                   WHERE GO.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
                       "                                     AND GO.CODIGO_GRUPO = M.CODIGO_GRUPO))\n"
                       "     OR NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)\n") +
                   restricao(QStringLiteral("E.CODIGO_CONTA_CONTABIL"), pesquisa) + filtro +
                   QStringLiteral(" ORDER BY 1");
        case Variante::Unificado:
            return QStringLiteral(
                       "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                       "  FROM VELDA_GER.EMPENHO E\n"
                       "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = "
                       "E.SEQUENCIAL_GRUPO_EMPENHO\n"
                       "  JOIN VELDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                       " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
                       "   AND ") +
                   QString::fromUtf8(kEscopoConta) +
                   QStringLiteral(
                       "\n   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n") +
                   restricao(QStringLiteral("C.CODIGO_CONTA_CONTABIL"), pesquisa) + filtro +
                   QStringLiteral(" ORDER BY 1");
        case Variante::Separado:
            break;
    }
    return QStringLiteral(
               "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n"
               "  FROM VELDA_GER.EMPENHO E\n"
               "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
               "  JOIN VELDA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
               " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
               "   AND EC.CODIGO_EMPRESA = :empresa AND ") +
           QString::fromUtf8(kObjetoDoUsuario).arg(QStringLiteral("EC.CODIGO_OBJETO_CUSTO")) +
           QStringLiteral("\n") + filtro + QStringLiteral(" ORDER BY 1");
}

QString TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::SqlObjetoCusto(bool pesquisa) const {
    QString sql = QStringLiteral(
                      "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                      "  FROM VELDA_GER.OBJETO_CUSTO O\n"
                      " WHERE O.ATIVO = 1 AND ") +
                  QString::fromUtf8(kObjetoDoUsuario).arg(QStringLiteral("O.CODIGO_OBJETO_CUSTO")) +
                  QStringLiteral("\n");
    if (plano_contas_unificado == 1) {
        if (!Q_ContaContabil.IsEmpty() &&
            Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1)
            sql += QStringLiteral(
                "   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                "                WHERE L.CODIGO_CONTA_CONTABIL = :conta AND L.CODIGO_OBJETO_CUSTO = "
                "O.CODIGO_OBJETO_CUSTO)\n");
    } else {
        sql += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM VELDA_GER.EMPENHO_CONTA EC\n"
            "                WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = "
            ":empenho\n"
            "                  AND EC.CODIGO_EMPRESA = :empresa)\n");
    }
    sql += pesquisa ? QStringLiteral("   AND UPPER(O.DESCRICAO) LIKE :WordSearch\n ORDER BY 1")
                    : QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO = :codigo");
    return sql;
}

bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ContaContabilValida(
    const QVariant& codigoEmpenho) {
    if (Vazio(codigoEmpenho)) return false;
    data::Query q(&Data_Base());
    q.SQL().SetText(SqlEmpenho(Variante::Unificado, false));
    BindNota(q);
    q.ParamByName(QStringLiteral("codigo"))->SetValue(codigoEmpenho);
    q.Open();
    return !q.IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(double codigoEmpenho) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho"))->SetAsFloat(codigoEmpenho);
    Q_ContaContabil.ParamByName(QStringLiteral("empresa"))->SetValue(Empresa());
    Q_ContaContabil.Open();
    Edita();
    const int centro = Q_ContaContabil.IsEmpty()
                           ? 0
                           : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const int objetos = Q_ContaContabil.IsEmpty()
                            ? 0
                            : Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
    if (centro == 1 && objetos == 1) {
        Campo("CODIGO_OBJETO_CUSTO")
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        Campo("DESCRICAO_OBJETO_CUSTO")
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        DBEdit1->SetReadOnly(true);
        b_objeto_custo->SetEnabled(false);
    } else if (centro != 0) {
        b_objeto_custo->SetEnabled(true);
        DBEdit1->SetReadOnly(false);
    } else {
        Campo("CODIGO_OBJETO_CUSTO")->Clear();
        Campo("DESCRICAO_OBJETO_CUSTO")->Clear();
        b_objeto_custo->SetEnabled(false);
        DBEdit1->SetReadOnly(true);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() {
    item_->ReabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(ui::Component& sender) {
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    item_->ValorAntigo = DBEdit3->Text().trimmed().isEmpty() ? 0 : Num(Campo("VALOR"));
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(sender);
    Atualiza_Valores();
    Q_INFORMAR_EQUIPAMENTO.Close();
    Q_INFORMAR_EQUIPAMENTO.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Nota());
    Q_INFORMAR_EQUIPAMENTO.Open();
    auto categoria = [this](const char* c) {
        return Q_INFORMAR_EQUIPAMENTO.IsEmpty()
                   ? QVariant()
                   : Q_INFORMAR_EQUIPAMENTO.FieldByName(QLatin1String(c))->Value();
    };
    const bool equipamento = categoria("INFORMAR_EQUIPAMENTO").toInt() == 1;
    // Without assets the cost object takes the asset's row.
    for (ui::Control* c : std::initializer_list<ui::Control*>{Label4, DBEdit4, b_equipamento, DBText4})
        c->SetVisible(equipamento);
    const int linhaObjeto = equipamento ? 80 : 50;
    Label1->SetTop(linhaObjeto + 3);
    DBEdit1->SetTop(linhaObjeto);
    b_objeto_custo->SetTop(linhaObjeto);
    DBText1->SetTop(linhaObjeto + 3);
    DBEdit2->SetTabOrder(0);
    DBEdit4->SetTabOrder(1);
    DBEdit1->SetTabOrder(equipamento ? 2 : 1);
    GroupBox1->SetHeight(equipamento ? 110 : 80);
    if (Linha().State() == data::dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(Num(Campo("CODIGO_EMPENHO")));
    if (item_->MaterialFamiliaCombustivel() && equipamento) {
        gbFrotas->SetTop(equipamento ? 245 : 215);
        gbFrotas->SetVisible(true);
        SetClientHeight(352);
    } else {
        gbFrotas->SetVisible(false);
        SetClientHeight(276);
    }
    for (ui::SpeedButton* b : {b_empenho, b_equipamento, b_objeto_custo}) b->SetEnabled(true);
    const std::initializer_list<ui::DBEdit*> edits{DBEdit1, DBEdit2,           DBEdit3,
                                                   DBEdit4, edtQuantidadeComb, edtKMAtual};
    for (ui::DBEdit* e : edits) {
        e->SetEnabled(true);
        e->SetFontStyle(0);
        e->SetFontColor(ui::clBlack);
        e->SetColor(ui::clWindow);
    }
    gbManutencaoIndustrial->SetVisible(false);
    gbOrdemServicoFrotas->SetVisible(false);
    if (categoria("EXIGE_OS_MNT_APLICACAO_DIRETA").toInt() == 1) {
        const QString tipo = categoria("TIPO_OS_APLICACAO_DIRETA").toString();
        ui::GroupBox* grupo = tipo == QLatin1String("M")   ? gbManutencaoIndustrial
                              : tipo == QLatin1String("F") ? gbOrdemServicoFrotas
                                                           : nullptr;
        if (grupo) {
            const ui::GroupBox* acima = gbFrotas->Visible() ? gbFrotas : GroupBox1;
            grupo->SetTop(acima->Top() + acima->Height());
            grupo->SetVisible(true);
            SetClientHeight(ClientHeight() + grupo->Height());
        }
        if (grupo == gbManutencaoIndustrial && Linha().State() == data::dsInsert) {
            data::Query& ordens = item_->Q_VerificaOrdemServicoIndustrial;
            ordens.Close();
            ordens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Nota());
            ordens.ParamByName(QStringLiteral("sequencial_ordem_servico"))->SetAsInteger(0);
            ordens.Open();
            if (!ordens.IsEmpty()) {
                Campo("QUANTIDADE_OS_MANUTENCAO")
                    ->SetValue(
                        item_->MainTable->FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->Value());
                Campo("NUM_OS_MANUTENCAO_INDUSTRIAL")
                    ->SetValue(ordens.FieldByName(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"))->Value());
                DBEditNROSExit();
            }
        }
    }
    // A line booked from a trip expense is only looked at here.
    data::Query& viagem = item_->Q_Viagem_Despesa;
    if (Linha().AfterScroll) Linha().AfterScroll(Linha());
    if (viagem.Active() && !viagem.IsEmpty()) {
        for (ui::SpeedButton* b : {b_empenho, b_equipamento, b_objeto_custo}) b->SetEnabled(false);
        for (ui::DBEdit* e : edits) {
            e->SetEnabled(false);
            e->SetFontStyle(ui::fsBold);
            e->SetFontColor(ui::clNavy);
            e->SetColor(ui::clMenu);
        }
    }
    DBEdit2Exit();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(ui::Component& sender) {
    data::Query& total = item_->Q_Total_Custo;
    if (total.Active() && !total.IsEmpty() &&
        ComparaDecimais(2, Num(total.FieldByName(QStringLiteral("A_DISTRIBUIR"))), 0) == 0 &&
        ComparaDecimais(2, Num(total.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))), 0) > 0) {
        Adverte(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        return;
    }
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick() {
    Foca(DBEdit2);
    const QVariant codigo = Pesquisa(SqlEmpenho(VarianteEmpenho(), true), 2, [&](data::Query& q) {
        BindNota(q);
    });
    if (Vazio(codigo)) return;
    Edita();
    Campo("CODIGO_EMPENHO")->SetValue(codigo);
    DBEdit2Exit();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit() {
    if (!DBEdit2->CanFocus() || DBEdit2->Text().trimmed().isEmpty()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(Num(Campo("CODIGO_EMPENHO")));
    const Variante v = VarianteEmpenho();
    data::Query q(&Data_Base());
    q.SQL().SetText(SqlEmpenho(v, false));
    BindNota(q);
    q.ParamByName(QStringLiteral("codigo"))->SetValue(Campo("CODIGO_EMPENHO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        Adverte(QString::fromUtf8(v == Variante::AplicacaoDireta ? kMsgEmpenhoDireta
                                  : v == Variante::Unificado     ? kMsgEmpenhoUnificado
                                                                 : kMsgEmpenhoSeparado));
        Foca(DBEdit2);
        rtl::Abort();
    }
    Edita();
    Campo("DESCRICAO_EMPENHO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_EMPENHO"), Campo("CODIGO_EMPENHO")->Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick() {
    if (plano_contas_unificado == 1) verifica_conta_contabil(Num(Campo("CODIGO_EMPENHO")));
    Foca(DBEdit1);
    const QVariant codigo = Pesquisa(SqlObjetoCusto(true), 2, [&](data::Query& q) {
        BindNota(q);
        if (data::Param* p = q.Params().FindParam(QStringLiteral("conta")))
            p->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        if (data::Param* p = q.Params().FindParam(QStringLiteral("empenho")))
            p->SetValue(Campo("CODIGO_EMPENHO")->Value());
    });
    if (Vazio(codigo)) return;
    Edita();
    Campo("CODIGO_OBJETO_CUSTO")->SetValue(codigo);
    DBEdit1Exit();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit() {
    if (!DBEdit1->CanFocus() || DBEdit1->Text().trimmed().isEmpty()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(Num(Campo("CODIGO_EMPENHO")));
    data::Query q(&Data_Base());
    q.SQL().SetText(SqlObjetoCusto(false));
    BindNota(q);
    if (data::Param* p = q.Params().FindParam(QStringLiteral("conta")))
        p->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    if (data::Param* p = q.Params().FindParam(QStringLiteral("empenho")))
        p->SetValue(Campo("CODIGO_EMPENHO")->Value());
    q.ParamByName(QStringLiteral("codigo"))->SetValue(Campo("CODIGO_OBJETO_CUSTO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        Adverte(
            QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"));
        Foca(DBEdit1->ReadOnly() ? DBEdit4 : DBEdit1);
        rtl::Abort();
    }
    Edita();
    Campo("DESCRICAO_OBJETO_CUSTO")->SetValue(q.FieldByName(QStringLiteral("Descrição"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick() {
    Foca(DBEdit4);
    const QVariant codigo = Pesquisa(QStringLiteral(
        "SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", E.NUMERO_PLACA \"Placa\"\n"
        "  FROM VELDA_FIS.BEM B JOIN VELDA_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM\n"
        " WHERE E.ATIVO_INATIVO = 'A' AND UPPER(B.DESCRICAO) LIKE :WordSearch\n"
        "UNION\n"
        "SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", B.CODIGO_BEM \"Código\", NULL \"Placa\"\n"
        "  FROM VELDA_FIS.BEM B JOIN VELDA_MAN.OBJETO_INDUSTRIA OI ON OI.ID_BEM = B.ID_BEM\n"
        " WHERE UPPER(B.DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY 1"), 2);
    if (Vazio(codigo)) return;
    Edita();
    Campo("CODIGO_BEM")->SetValue(codigo);
    DBEdit4Exit();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit() {
    if (!DBEdit4->CanFocus() || DBEdit4->Text().trimmed().isEmpty()) return;
    const QString codigo = Campo("CODIGO_BEM")->AsString().trimmed();
    QVariant idBem;
    if (codigo != QLatin1String("0")) {
        // Fleet equipment or industrial objects of the note's company, its branches, its head office and the
        // head office's other branches.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT B.ID_BEM, B.DESCRICAO, E.ATIVO_INATIVO, CASE WHEN E.CODIGO_EQUIPAMENTO IS NULL THEN 'I' "
            "ELSE 'F' END TIPO\n"
            "  FROM VELDA_FIS.BEM B\n"
            "  LEFT JOIN VELDA_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM\n"
            " WHERE B.CODIGO_BEM = :codigo\n"
            "   AND (E.CODIGO_EQUIPAMENTO IS NOT NULL\n"
            "        OR EXISTS (SELECT 1 FROM VELDA_MAN.OBJETO_INDUSTRIA OI WHERE OI.ID_BEM = B.ID_BEM))\n"
            "   AND (B.CODIGO_EMPRESA = :empresa\n"
            "        OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM VELDA_FIS.FILIAL F WHERE "
            "F.CODIGO_EMPRESA = :empresa)\n"
            "        OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE "
            "F.CODIGO_EMPRESA_FILIAL = :empresa)\n"
            "        OR B.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA_FILIAL FROM VELDA_FIS.FILIAL F1\n"
            "                                  JOIN VELDA_FIS.FILIAL F2 ON F2.CODIGO_EMPRESA = "
            "F1.CODIGO_EMPRESA\n"
            "                                 WHERE F1.CODIGO_EMPRESA_FILIAL = :empresa))\n"
            " ORDER BY 4"));
        q.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
        q.ParamByName(QStringLiteral("empresa"))->SetValue(Empresa());
        q.Open();
        if (q.IsEmpty()) {
            Erro(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"));
            Foca(DBEdit4);
            rtl::Abort();
        }
        if (q.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("F") &&
            q.FieldByName(QStringLiteral("ATIVO_INATIVO"))->AsString() != QLatin1String("A")) {
            Erro(QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"));
            Foca(DBEdit4);
            rtl::Abort();
        }
        Edita();
        Campo("DESCRICAO_BEM")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        idBem = q.FieldByName(QStringLiteral("ID_BEM"))->Value();
    }
    Q_ObjCusto.Close();
    Q_ObjCusto.ParamByName(QStringLiteral("id_bem"))->SetValue(idBem);
    Q_ObjCusto.Open();
    if (!DBEdit1->ReadOnly()) {
        Edita();
        const QVariant objeto = Q_ObjCusto.IsEmpty()
                                    ? QVariant()
                                    : Q_ObjCusto.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
        Campo("CODIGO_OBJETO_CUSTO")->SetAsFloat(Vazio(objeto) ? 0 : objeto.toDouble());
        DBEdit1Exit();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick() {
    const QVariant codigo = Pesquisa(QStringLiteral(
        "SELECT O.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", O.DESCRICAO_ORDEM_SERVICO \"Descrição\",\n"
        "       O.DATA_ABERTURA \"Data Abertura\"\n"
        "  FROM VELDA_MAN.ORDEM_SERVICO O\n"
        " WHERE O.DATA_ENCERRAMENTO IS NULL AND TO_CHAR(O.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch\n"
        " ORDER BY O.DATA_ABERTURA DESC"), 1);
    if (!Vazio(codigo)) {
        Edita();
        Campo("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetValue(codigo);
        DBEditNROSExit();
    }
    Foca(DBEditNROS);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit() {
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT DESCRICAO_ORDEM_SERVICO FROM VELDA_MAN.ORDEM_SERVICO WHERE "
                       "SEQUENCIAL_ORDEM_SERVICO = :ordem"));
    q.ParamByName(QStringLiteral("ordem"))->SetValue(Campo("NUM_OS_MANUTENCAO_INDUSTRIAL")->Value());
    q.Open();
    if (!detalhe::EmEdicao(&Linha()) && q.IsEmpty() && Campo("NUM_OS_MANUTENCAO_INDUSTRIAL")->IsNull())
        return;
    Edita();
    if (q.IsEmpty()) {
        Campo("DESC_ORDEM_SERVICO")->Clear();
        Campo("NUM_OS_MANUTENCAO_INDUSTRIAL")->Clear();
        return;
    }
    Campo("DESC_ORDEM_SERVICO")
        ->SetValue(q.FieldByName(QStringLiteral("DESCRICAO_ORDEM_SERVICO"))->AsString().left(255));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick() {
    if (Campo("CODIGO_BEM")->AsString().trimmed().isEmpty()) {
        Adverte(QStringLiteral("É Necessário Infromar o Bem!"));
        rtl::Abort();
    }
    const QVariant codigo = Pesquisa(QStringLiteral(
        "SELECT O.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", O.DATA_ABERTURA \"Data Abertura\"\n"
        "  FROM VELDA_FRO.ORDEM_SERVICO O\n"
        "  JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = O.CODIGO_EQUIPAMENTO\n"
        "  JOIN VELDA_FIS.BEM B ON B.ID_BEM = E.ID_BEM\n"
        " WHERE O.DATA_ENCERRAMENTO IS NULL AND B.CODIGO_BEM = :CODIGO_BEM\n"
        "   AND TO_CHAR(O.SEQUENCIAL_ORDEM_SERVICO) LIKE :WordSearch\n"
        " ORDER BY O.DATA_ABERTURA DESC"), 1, [&](data::Query& q) {
        q.ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsString(Campo("CODIGO_BEM")->AsString().trimmed());
    });
    if (!Vazio(codigo)) {
        Edita();
        Campo("NUM_OS_FROTAS")->SetValue(codigo);
        DBEdit6Exit();
    }
    Foca(DBEdit6);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit() {
    if (Num(Campo("NUM_OS_FROTAS")) == 0) return;
    if (Campo("CODIGO_BEM")->AsString().trimmed().isEmpty()) {
        Adverte(QStringLiteral("É Necessário Infromar o Bem!"));
        rtl::Abort();
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT TO_CHAR(O.DATA_ABERTURA, 'DD/MM/YYYY') ABERTURA\n"
                       "  FROM VELDA_FRO.ORDEM_SERVICO O\n"
                       "  JOIN VELDA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = O.CODIGO_EQUIPAMENTO\n"
                       "  JOIN VELDA_FIS.BEM B ON B.ID_BEM = E.ID_BEM\n"
                       " WHERE O.SEQUENCIAL_ORDEM_SERVICO = :ordem AND O.DATA_ENCERRAMENTO IS NULL AND "
                       "B.CODIGO_BEM = :bem"));
    q.ParamByName(QStringLiteral("ordem"))->SetValue(Campo("NUM_OS_FROTAS")->Value());
    q.ParamByName(QStringLiteral("bem"))->SetAsString(Campo("CODIGO_BEM")->AsString().trimmed());
    q.Open();
    Edita();
    if (q.IsEmpty()) {
        Adverte(QStringLiteral("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique."));
        Campo("NUM_OS_FROTAS")->Clear();
        rtl::Abort();
    }
    Campo("DESC_ORDEM_SERVICO")->SetValue(q.FieldByName(QStringLiteral("ABERTURA"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ValorExit() {
    if (DBEdit3->CanFocus()) Atualiza_Valores();
}
