<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Очистить поиск</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Параметры контакта</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Файл %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Отправить сообщение</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Доставлено</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Не отправлено</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Прочитано</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Отправляется</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>непрочитанных: %1</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>Вы</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Псевдоним</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Все поддерживаемые форматы изображений</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Зарезервировать место сейчас</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Прикрепить файл</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Простое шифрование</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Продукт Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Отправлять сообщения клавишей Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Соединение отклонено или время ожидания истекло. Проверьте подключение к интернету и повторите попытку</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>Новый контакт успешно создан!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Контакт успешно удалён</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Создать DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Не удалось создать файл DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Создать один файл</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Создать виртуальный диск</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Создание единого файла</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Создание виртуального диска</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Распаковка</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Расшифровать</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>Не удаётся расшифровать файл. Содержимое нечитаемо или ДНК неверна</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Расшифровка</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Удалить переписку</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Удалить текущую переписку?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Удалить контакт </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Двойное шифрование</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Динамический размер (рекомендуется)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>Это неверный адрес электронной почты</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Зашифровать</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Владелец файла</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Не удалось создать виртуальный диск. Проверьте расположение и свободное место.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Чтобы сохранить зашифрованные файлы в другую папку, выберите её</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Неверный или неподдерживаемый формат файла</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Выбранное изображение слишком мало для выбранного файла. Выберите изображение большего размера.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Ошибка отправки кода. Проверьте e-mail и подключение к интернету</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Выберите меньший размер</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Размер диска превысит свободное место на носителе.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>Пользователь, которого вы пытаетесь добавить, уже существует</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Код действует 5 минут. Запросите код ещё раз</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Извлечение</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Вы не указали имя извлекаемого файла.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Частые вопросы</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Место сохранения файлов</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Выберите, как будут сохранены итоговые файлы</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>Список файлов</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>Не удалось расшифровать файл «%1»: его содержимое повреждено, или это не зашифрованный файл.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>Не удалось расшифровать файл «%1»: он зашифрован ключом, который вы с этим контактом больше не разделяете (например, ключом, действовавшим до того, как контакт был удалён и добавлен снова). Попросите контакт отправить его ещё раз.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>Файл «%1» не отправлен: его имя не дойдёт до контакта в неизменном виде (в нём есть управляющий символ или символ форматирования, либо это имя зарезервировано для рабочих файлов). Переименуйте файл и отправьте его снова.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>Файл «%1» не отправлен: %2 больше не связан с вами.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Ошибка чтения файла. Файл недействителен или повреждён.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>Файл «%1» сохранён в папке %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Файл для скрытия</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Извлекаемый файл</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>Этот файл слишком велик для отправки. Наибольший размер отправляемого файла — %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Поиск контактов</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Сообщения в этой переписке защищены сквозным шифрованием.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Построение дерева папок</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>О Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Добавить контакт</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Упаковать весь выбор в один зашифрованный файл</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Расшифровать файлы</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Удалить контакт</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Этот контакт недоступен</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>Размер диска меняется, место для файлов заранее не резервируется</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Зашифровать файлы и папки</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Добавление файлов на виртуальный диск ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Сохранить исходные файлы после операции</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Этот контакт ещё не принял ваш запрос</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Зашифрованный файл займёт место и имя оригинала</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Выполняется вход...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Размер диска фиксирован, место можно зарезервировать при создании</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Шифровать только для меня. Расшифровать файлы сможет только этот пользователь.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Шифровать независимой DNA. Вы можете сами передать DNA тем, кому хотите дать доступ к файлам.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Импортировать существующий диск</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Такого имени пользователя нет</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Неверный код</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Не удалось прочитать файл DNA. Нечитаемый формат или повреждённый файл</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Недопустимое имя файла.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Не удалось прочитать изображение. Выберите другое.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Неверное имя пользователя или пароль.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Приглашение отправлено</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Пригласить</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Пригласить друга, которого нет в Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Пригласить друга</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… и ещё %1</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Эти файлы изменились во время чтения. Они сохранены как есть, а их результаты не сохранены:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Этих файлов уже не было или их не удалось прочитать, когда до них дошла очередь:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Эти элементы пропущены:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Записано результатов: %1, рядом с исходными файлами.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Записано результатов: %1, в %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>папка, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>ссылка, которая никуда не ведёт</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>ссылка, ведущая обратно в папку выше</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>слишком длинный путь</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>на диске не осталось места</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>не найден</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>канал (pipe)</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>только для чтения</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Результаты, сохранённые под следующим свободным именем, так как файл с таким именем уже был: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Остановлено на %1: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Сохранять исходные файлы</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Сохранять структуру исходных папок</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Не удалось создать ключи аккаунта. Ничего не зарегистрировано; повторите попытку.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Надёжность пароля: хорошая</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Надёжность пароля: недопустимая</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Надёжность пароля: низкая</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Надёжность пароля: средняя</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Надёжность пароля: высокая</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Надёжность пароля: очень низкая</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Виртуальный диск Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Смена языка</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>Выбранный язык:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Выбор языка</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Ссылки, которые никуда не ведут, пропущены:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Найти DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Я</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Напишите сообщение</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Ещё не отправлено: ключ этого контакта отсутствует или недействителен. Сообщение будет отправлено, как только ключ станет действительным.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Не отправлено: этот контакт больше не связан с вами. Сообщение будет отправлено, если он снова добавит вас.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Это сообщение слишком длинное для отправки. Сократите его до %1 символов.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Не удалось расшифровать это сообщение.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Ничего не зашифровано: эти имена не вернутся из зашифрованного файла без изменений. Переименуйте их и начните снова:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Новое сообщение от</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Новое имя</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Это мастер создания нового виртуального диска. Он проведёт вас через весь процесс. Виртуальный диск — это зашифрованный физический файл, который служит контейнером для файлов и папок.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Создать новый виртуальный диск</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Ещё нет аккаунта? Зарегистрируйтесь!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>На этом компьютере не найдена камера.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Без шифрования (не рекомендуется)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Не выбрано ни одного файла</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>Нет уведомлений</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Этот контакт недействителен.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Нет открытых виртуальных дисков</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Эти элементы идут после упакованного файла и не были расшифрованы:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Не найдено</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Этот пользователь должен был ранее войти в режиме «В сети».</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>Сервис недоступен: вы работаете офлайн. Сообщения и контакты не обновятся, пока вы снова не войдёте в сеть.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Открыть DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>Не удалось открыть: средство запуска рабочего стола (xdg-open) отсутствует или завершилось с ошибкой. Установите xdg-utils или откройте вручную:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Открыть файлы</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Открыть папки</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Операция отменена</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Выбранный раздел</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Размер раздела</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>Пароль должен содержать не менее 8 символов</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Свободное место</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Повторите пароль</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Заменять оригиналы</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Этот параметр безвозвратно удалит файлы после шифрования. Используйте его осторожно.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Переснять</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Сохранить DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Не удалось сохранить файл в этой папке.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Сохранять в той же папке</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Сохранить новый виртуальный диск как ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Выбрать изображение</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Изображение:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Выбирать по отдельности</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Не удалось отправить файл.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Отправка кода подтверждения</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>Сервис по адресу %1 недоступен.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Моё имя</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>Имя должно содержать не менее 5 символов</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Показать профиль</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Единица размера</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Эти элементы не удалось прочитать, они пропущены:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Определённая папка</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>Независимая DNA</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>Программа не может запуститься: в эту папку нельзя записать (она только для чтения или нет прав на запись):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Фиксированный размер</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Извлечь из картинки</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Спрятать в картинке</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>Это изображение слишком мало, чтобы спрятать в нём какой-либо файл. Выберите изображение большего размера.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>Выбранный файл больше, чем может вместить изображение. Наибольший размер файла:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Выбранное изображение слишком мало для выбранного файла. Наименьший размер изображения:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Стеганография</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Стеганография выполнена</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Остановка операции ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Успешно расшифровано</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Шифрование выполнено</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Извлечение выполнено</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Сделать снимок</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Имя диска</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Произошла ошибка. Проверьте наличие нужных файлов и их DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Не удалось открыть файл DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA не выбрана</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Папка не выбрана</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Изображение не выбрано</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Пользователь успешно создан</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Это имя пользователя занято</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Имя пользователя или эл. почта</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Добавлено на виртуальный диск: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Удалено с виртуального диска: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Файлы, которые не удалось прочитать, не добавлены:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>Не удаётся открыть виртуальный диск:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>Не удалось сохранить виртуальный диск; в списке показано то, что он содержит:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>файл повреждён или неполон.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>его каталог не может вместить столько записей.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>файл используется другой операцией или программой.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>при чтении или записи файла диск сообщил об ошибке.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>его заголовок не открывается вашим ключом: файл повреждён или заменён диском, который вам не принадлежит.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>файл не существует.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>на диске недостаточно свободного места.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>файл не является виртуальным диском.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>доступ к файлу запрещён.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>файл находится на диске или в папке только для чтения.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>файл на диске больше не является открытым диском (он заменён или изменён в другом месте), и в него ничего не записано. Откройте диск заново из списка.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>Файл восстановления рядом с этим диском (имя оканчивается на .journal) создан не для этого диска в его нынешнем состоянии или не может быть прочитан. Он не использован и оставлен без изменений. Переместите его в другое место, чтобы вносить изменения в этот диск.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Ваш виртуальный диск временно заблокирован. Осталось минут:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Выбранный диск не принадлежит этому пользователю.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Проверка кода</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Код подтверждения</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Код подтверждения отправлен на ваш e-mail. Введите его ниже.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Нам нужно убедиться, что это вы</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Зашифрованная папка Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Вход в Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Регистрация в Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Проверьте подключение, чтобы выполнить эту операцию.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Имя и размер диска</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Виртуальный диск успешно создан</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Список виртуальных дисков</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Безопасность виртуального диска</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Как зашифровать этот диск?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Хранилище виртуального диска</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Виртуальные диски</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>хочет добавить вас в друзья.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant попытается запуститься. Но для наилучшего результата </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>нужно разрешение не меньше 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Разрешение вашего экрана слишком мало для Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Для шифрования изображение должно быть в формате BMP. Поскольку выбран другой формат, мы преобразуем его за вас. Вы согласны?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Кто вы?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Печатает ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Да</translation>
    </message>
</context>
</TS>
