<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservar espaço agora</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Subir um nível</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Criptografia simples</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Um produto Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensagens com Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Criando arquivo único</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Criando unidade virtual</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descompactando</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descriptografando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Criptografia dupla</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Armazenamento dinâmico (Recomendado)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Criptografando</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Não foi possível criar a unidade virtual. Verifique o local e o espaço livre.</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Selecione um tamanho menor</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>O tamanho da unidade excederá o espaço disponível em disco.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrair</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extraindo</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Perguntas frequentes</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Erro ao ler o arquivo. Arquivo inválido ou danificado.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Gerando árvore de diretórios</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Sobre o Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descriptografar arquivos</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>O tamanho da unidade é variável e não é reservado espaço para os arquivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Criptografar arquivos e pastas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adicionando arquivos à unidade virtual ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>O tamanho da unidade é fixo e pode ser reservado na criação</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importar unidade existente</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Força da senha: Boa</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Força da senha: Inaceitável</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Força da senha: Baixa</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Força da senha: Média</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Força da senha: Alta</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Força da senha: Muito baixa</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unidade Virtual do Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Mudança de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Seleção de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Eu</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Este é o assistente para a criação de uma nova unidade virtual. Ele vai guiá-lo por todo o processo. Uma unidade virtual é um arquivo físico criptografado que pode funcionar como contêiner de arquivos e pastas.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Criar nova unidade virtual</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Sem criptografia (não recomendado)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Nenhuma unidade virtual aberta</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir arquivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir pastas</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partição selecionada</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Tamanho da partição</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Espaço restante</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repetir senha</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Salvar nova unidade virtual como ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Capacidade fixa</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extrair de imagem</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar em imagem</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografia</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Parando a operação ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nome da unidade</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Arquivo não selecionado</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Sua unidade virtual foi bloqueada temporariamente. Minutos restantes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>A unidade selecionada não pertence a este usuário.</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique sua conexão para realizar esta operação.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nome e tamanho da unidade</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unidade virtual criada com sucesso</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Lista de unidades virtuais</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Segurança da unidade virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Como deseja criptografar esta unidade?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Armazenamento da unidade virtual</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuais</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quer ser seu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>O Velmorant tentará ser executado. Mas, para obter os melhores resultados, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>é necessária uma resolução mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>A resolução da sua tela é pequena demais para o Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Nenhum arquivo selecionado</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Digitando ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Senha incorreta</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sim</translation>
    </message>
</context>
</TS>
