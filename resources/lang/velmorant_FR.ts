<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Options du contact</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Fichier %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Envoyer le message</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Distribué</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Non envoyé</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Envoi en cours</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 non lus</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>Vous</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Pseudo</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Tous les formats d'image pris en charge</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Réserver l'espace maintenant</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Joindre un fichier</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Chiffrement simple</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un produit Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Envoyer les messages avec Entrée</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connexion refusée ou délai d'attente dépassé. Vérifiez votre connexion internet et réessayez</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>Le nouveau contact a été créé avec succès !</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contact supprimé avec succès</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Créer un DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Impossible de créer le fichier DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Créer un fichier unique</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Créer une unité virtuelle</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Création du fichier unique</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Création de l'unité virtuelle</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>Le fichier ne peut pas être déchiffré. Contenu illisible ou ADN incorrect</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Déchiffrement</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Supprimer la conversation</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Supprimer la conversation en cours ?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Voulez-vous supprimer </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Double chiffrement</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Stockage dynamique (recommandé)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>Ce n'est pas une adresse e-mail valide</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Propriétaire du fichier</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>L'unité virtuelle n'a pas pu être créée. Vérifiez l'emplacement et l'espace libre.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Si vous voulez que les fichiers chiffrés soient enregistrés dans un autre dossier, vous devez le sélectionner</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Format de fichier incorrect ou non pris en charge</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>L'image sélectionnée est trop petite pour contenir le fichier choisi. Vous devez choisir une image plus grande.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Erreur lors de l'envoi du code. Vérifiez votre e-mail et votre connexion internet</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Choisissez une taille plus petite</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>La taille de l'unité dépasserait l'espace disque disponible.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>L'utilisateur que vous essayez d'enregistrer existe déjà</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Le code est valable 5 minutes. Veuillez demander un nouveau code</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extraire</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Vous n'avez pas défini le nom du fichier à extraire.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destination des fichiers</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Choisissez comment les fichiers de destination seront enregistrés</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>Liste des fichiers</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>Le fichier « %1 » n'a pas pu être déchiffré : son contenu est endommagé ou ce n'est pas un fichier chiffré.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>Le fichier « %1 » n'a pas pu être déchiffré : il a été chiffré avec une clé que vous ne partagez plus avec ce contact (par exemple une clé d'avant la suppression et le nouvel ajout du contact). Demandez au contact de l'envoyer de nouveau.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>Le fichier « %1 » n'a pas été envoyé : son nom n'arriverait pas tel quel chez le contact (il contient un caractère de contrôle ou de mise en forme, ou c'est un nom réservé aux fichiers de travail). Renommez-le et envoyez-le de nouveau.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>Le fichier « %1 » n'a pas été envoyé : %2 n'est plus en relation avec vous.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Erreur de lecture du fichier. Fichier invalide ou endommagé.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>Le fichier « %1 » a été enregistré dans le dossier %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Fichier à cacher</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Fichier à extraire</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>Ce fichier est trop volumineux pour être envoyé. La taille maximale d'un fichier envoyé est de %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Rechercher des contacts</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>C'est terminé</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Les messages de cette conversation sont chiffrés de bout en bout.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Création de l'arborescence</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Cacher</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>À propos de Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Ajouter un contact</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Regroupe toute la sélection dans un seul fichier chiffré</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Déchiffrer des fichiers</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Supprimer le contact</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Ce contact n'est pas disponible</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>La taille de l'unité est variable et aucun espace n'est réservé aux fichiers</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Chiffrer des fichiers et des dossiers</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Ajout de fichiers à l'unité virtuelle ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Conserve les fichiers d'origine après l'opération</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Ce contact n'a pas encore accepté votre demande</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Le fichier chiffré prend la place et le nom de l'original</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Connexion en cours...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>La taille de l'unité est fixe et peut être réservée lors de sa création</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Chiffrer pour moi seul. Les fichiers ne pourront être déchiffrés que par cet utilisateur.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Chiffrer avec un DNA indépendant. Vous pouvez remettre vous-même le DNA aux personnes à qui vous voulez donner accès aux fichiers.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importer une unité existante</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Ce nom d'utilisateur n'existe pas</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Code non valide</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Impossible de lire le fichier DNA. Format illisible ou fichier endommagé</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Le nom du fichier n'est pas valide.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>L'image n'a pas pu être lue. Choisissez une autre image.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Nom d'utilisateur ou mot de passe non valide.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Invitation envoyée</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Inviter</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Inviter un ami qui n'est pas sur Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Inviter un ami</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… et %1 de plus</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Ces fichiers ont changé pendant leur lecture. Ils ont été conservés tels quels et leurs résultats n'ont pas été gardés :</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Ces fichiers avaient disparu ou n'ont pas pu être lus quand leur tour est venu :</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Ces éléments ont été laissés de côté :</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Résultats écrits : %1, à côté de leurs originaux.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Résultats écrits : %1, dans %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>dossier, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>un lien qui ne mène nulle part</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>un lien qui ramène à un dossier au-dessus de lui</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>le chemin est trop long</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>plus d'espace libre sur le disque</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>un tube</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>en lecture seule</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Résultats enregistrés sous le nom libre suivant, car un fichier de ce nom existait déjà : %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Arrêté sur %1 : %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Conserver les fichiers d'origine</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Conserver l'arborescence d'origine</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Les clés du compte n'ont pas pu être créées. Rien n'a été enregistré ; veuillez réessayer.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Robustesse du mot de passe : bonne</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Robustesse du mot de passe : inacceptable</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Robustesse du mot de passe : faible</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Robustesse du mot de passe : moyenne</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Robustesse du mot de passe : élevée</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Robustesse du mot de passe : très faible</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unité virtuelle Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Changement de langue</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>Langue choisie :</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Choix de la langue</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Des liens qui ne mènent nulle part ont été laissés de côté :</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Chercher un DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Écrivez le message</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Pas encore envoyé : la clé de ce contact est absente ou non valide. Le message sera envoyé dès que la clé sera valide.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Non envoyé : ce contact n'est plus en relation avec vous. Le message sera envoyé s'il vous ajoute de nouveau.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Ce message est trop long pour être envoyé. Raccourcissez-le à %1 caractères au plus.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Ce message n'a pas pu être déchiffré.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Rien n'a été chiffré : ces noms ne reviendraient pas tels quels d'un fichier chiffré. Renommez-les et recommencez :</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Nouveau message de</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Voici l'assistant de création d'une nouvelle unité virtuelle. Il vous guidera tout au long du processus. Un lecteur virtuel est un fichier physique chiffré qui peut servir de conteneur pour des fichiers et des dossiers.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Créer une nouvelle unité virtuelle</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Pas encore de compte ? Inscrivez-vous !</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Aucune caméra n'a été trouvée sur cet ordinateur.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Non chiffré (déconseillé)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Aucun fichier n'a été sélectionné</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>Aucune notification</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Ce contact n'est pas valide.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Aucune unité virtuelle ouverte</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Ces éléments suivent un fichier groupé et n'ont pas été déchiffrés :</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>L'utilisateur saisi doit s'être déjà connecté « En ligne » auparavant.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>Le service est injoignable : vous travaillez hors ligne. Les messages et les contacts ne sont pas mis à jour avant votre prochaine connexion en ligne.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Ouvrir un DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>Impossible de l'ouvrir : le lanceur du bureau (xdg-open) est absent ou a échoué. Installez xdg-utils ou ouvrez-le vous-même :</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Ouvrir un fichier...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Ouvrir des dossiers</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Opération annulée</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partition sélectionnée</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Taille de la partition</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>Le mot de passe doit comporter au moins 8 caractères</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>Les mots de passe ne correspondent pas</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Espace restant</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Répéter le mot de passe</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Remplacer les originaux</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Cette option supprimera définitivement les fichiers après les avoir chiffrés. Utilisez-la avec prudence.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Enregistrer le DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Le fichier n'a pas pu être enregistré dans ce dossier.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Enregistrer dans le même dossier</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Enregistrer le nouveau lecteur virtuel sous ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Sélectionner un fichier</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Sélectionner une image</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Image :</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Sélectionner individuellement</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Le fichier n'a pas pu être envoyé.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Envoi du code de validation</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>Le service à l'adresse %1 est injoignable.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mon nom</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>Le nom doit comporter au moins 5 caractères</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Voir le profil</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Unité de taille</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Ces éléments n'ont pas pu être lus et ont été ignorés :</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Dossier spécifique</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA indépendant</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>Le programme ne peut pas démarrer : impossible d'écrire dans ce dossier (il est en lecture seule ou l'autorisation d'écriture manque) :</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Capacité fixe</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraire d'une image</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Cacher dans une image</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>Cette image est trop petite pour y cacher un fichier. Choisissez une image plus grande.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>Le fichier sélectionné est plus grand que ce que votre image peut contenir. Taille maximale du fichier :</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>L'image sélectionnée est trop petite pour contenir le fichier choisi. Taille minimale de l'image :</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Stéganographie</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Stéganographie réussie</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Arrêt de l'opération ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Déchiffrement réussi</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Chiffrement réussi</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extraction réussie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nom de l'unité</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Une erreur s'est produite. Vérifiez l'existence des fichiers concernés et leur DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Impossible d'ouvrir le fichier DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Fichier non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Dossier non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Image non sélectionnée</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Utilisateur créé avec succès</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Ce nom d'utilisateur est déjà pris</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Nom d'utilisateur ou e-mail</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Ajouté à l'unité virtuelle : %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Supprimé de l'unité virtuelle : %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Des fichiers illisibles n'ont pas été ajoutés :</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>Impossible d'ouvrir l'unité virtuelle :</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>Impossible d'enregistrer l'unité virtuelle ; la liste montre ce qu'elle contient :</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>le fichier est endommagé ou incomplet.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>son répertoire ne peut pas contenir autant d'entrées.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>le fichier est utilisé par une autre opération ou un autre programme.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>le disque a signalé une erreur lors de la lecture ou de l'écriture du fichier.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>son en-tête ne s'ouvre pas avec votre clé : le fichier est endommagé, ou il a été remplacé par une unité qui n'est pas la vôtre.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>le fichier n'existe pas.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>il ne reste pas assez d'espace sur le disque.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>le fichier n'est pas une unité virtuelle.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>l'autorisation d'utiliser le fichier a été refusée.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>le fichier se trouve sur un disque ou dans un dossier en lecture seule.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>le fichier sur le disque n'est plus l'unité qui a été ouverte (il a été remplacé ou modifié ailleurs) et rien n'y a été écrit. Rouvrez l'unité depuis la liste.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>Un fichier de récupération à côté de cette unité (nom se terminant par .journal) n'a pas été créé pour cette unité dans son état actuel, ou ne peut pas être lu. Il n'a pas été utilisé et a été laissé tel quel. Déplacez-le ailleurs pour pouvoir modifier cette unité.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Votre lecteur virtuel a été temporairement bloqué. Minutes restantes :</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>L'unité sélectionnée n'appartient pas à cet utilisateur.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Valide</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validation du code</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Code de validation</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Un code de validation a été envoyé à votre adresse e-mail. Veuillez le saisir ci-dessous.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Nous devons savoir que c'est bien vous</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Dossier chiffré Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Connexion à Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Inscription à Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Vérifiez votre connexion pour effectuer cette opération.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nom et taille de l'unité</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unité virtuelle créée avec succès</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Liste des unités virtuelles</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Sécurité de l'unité virtuelle</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Comment voulez-vous chiffrer cette unité ?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Stockage du lecteur virtuel</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unités virtuelles</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>veut être votre ami.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant va essayer de démarrer. Mais pour de meilleurs résultats, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>il vous faut une résolution d'au moins 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La résolution de votre écran est trop petite pour Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Aucun fichier sélectionné</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Pour le chiffrement, l'image doit être au format BMP. Ce format étant différent de celui choisi, nous allons effectuer la conversion pour vous. Êtes-vous d'accord ?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Qui êtes-vous ?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>En train d'écrire ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Oui</translation>
    </message>
</context>
</TS>
